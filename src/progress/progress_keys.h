// The keys of the preference store, in one place: the settings, the tutorial gate, the scene to
// continue from, and the per-level marks built from a scene name.
#pragma once

#include <string>
#include <vector>

#include "platform/prefs.h"

namespace ember {

class Node;

namespace progress_keys {

inline constexpr const char* kLastLevel = "LastLevel";                  // string: scene to continue
inline constexpr const char* kHasPlayedTutorial = "HasPlayedTutorial";  // 1 once finished
inline constexpr const char* kSettingsMusic = "SettingsMusic";          // 1 music on
inline constexpr const char* kSettingsLeftHanded = "SettingsLeftHanded";  // 1 left-handed layout
inline constexpr const char* kSettingsSoundEffects = "SettingsSoundEffects";  // 1 effects on
inline constexpr const char* kSettingsVibration = "SettingsVibration";  // 1 buzz (where it can)
// 0 or absent: automatic; 50..100: the 3D picture at that percentage of the screen's resolution
inline constexpr const char* kSettingsRenderScale = "SettingsRenderScale";
// Every setting the player chooses: a reset of progress keeps each of them.
inline constexpr const char* kSettings[] = {kSettingsLeftHanded, kSettingsMusic, kSettingsSoundEffects,
                                            kSettingsVibration, kSettingsRenderScale};
inline constexpr const char* kTutorialScene = "Tutorial";
inline constexpr const char* kMainMenuScene = "MainMenu";
// My rooms and the room editor: a menu, not a level.
inline constexpr const char* kRoomsScene = "Rooms";

// 1 once the level has been won.
inline std::string CompletionMark(const std::string& aSceneName) { return aSceneName; }
// Sum of the bonuses of every won run of the level.
inline std::string BonusTotal(const std::string& aSceneName) { return aSceneName + "bonus"; }
// Number of bonus tiles of the level, written by the level at its start.
inline std::string BonusTileCount(const std::string& aSceneName) {
    return aSceneName + "numberofbonuses";
}
// What the level selection believes of a stored bonus-tile count: a file changed from outside
// may hold any number. The level button's row holds six icons, and no level has more than two
// bonus tiles.
inline constexpr int kMaxBonusTiles = 6;
int ReadBonusTileCount(const PreferenceStore& aPrefs, const std::string& aSceneName);
// Adds a run's bonuses to the level's total, which stops at the largest integer.
void AddToBonusTotal(PreferenceStore& aPrefs, const std::string& aSceneName, int aRunBonus);
// The best won run of the level: its slides, the hints it used, and the level's par when it was
// won (the level selection has no level loaded to ask).
inline std::string BestSlides(const std::string& aSceneName) { return aSceneName + "bestslides"; }
inline std::string BestHints(const std::string& aSceneName) { return aSceneName + "besthints"; }
inline std::string BestPar(const std::string& aSceneName) { return aSceneName + "bestpar"; }
// How two copies of the store (two tabs, two desktop copies) settle a number both changed: a
// best result keeps the better (fewer slides, fewer hints), a bonus total adds both copies' wins,
// anything else keeps the larger.
MergeRule MergeRuleOf(const std::string& aKey);
// Forgets the level's win, bonus total, bonus-tile count and best result (a player's room that
// was removed or whose board changed).
void ForgetResults(PreferenceStore& aPrefs, const std::string& aSceneName);
// 1 once the fire has passed over that bonus tile; nothing reads it back.
std::string BonusTileMark(const Node& aTile, const std::string& aSceneName);
// A node's text form in that mark: its path from the scene root, which holds its name.
std::string NodeText(const Node& aNode);

}  // namespace progress_keys

// A setting as the store holds it: on exactly at 1; absent, `aAbsent` (a fresh store plays music
// and sound effects, as the settings page shows it; the left-handed layout starts off).
bool SettingIsOn(const PreferenceStore& aPrefs, const std::string& aKey, bool aAbsent = true);

// The scene the main menu's Play button opens: "LastLevel" when it names a level or the tutorial
// of the scene list, else the tutorial while it has not been played, else the first level.
// `aWhy` tells what was wrong with the stored name when it was not used.
std::string SceneToContinue(const PreferenceStore& aPrefs, const std::vector<std::string>& aScenes,
                            std::string& aWhy);

// Forgets all progress but keeps the settings (an absent setting stays absent), clears
// the tutorial mark and points the play button at the tutorial.
void ResetProgress(PreferenceStore& aPrefs);

}  // namespace ember
