/*
 * Reads and writes the player's progress in the preference store, under keys made of a scene name
 * plus a suffix. Because the suffix alone tells what a number means, MergeRuleOf can choose a
 * merge rule from the key without knowing the scenes. Stored values are checked or clamped on
 * reading, and SceneToContinue falls back step by step when the stored scene cannot be used.
 */
#include "progress/progress_keys.h"

#include <algorithm>
#include <map>
#include <cstdint>

#include "platform/node.h"
#include "platform/prefs.h"

namespace ember {

namespace progress_keys {

std::string NodeText(const Node& aNode) { return aNode.PathName(); }

std::string BonusTileMark(const Node& aTile, const std::string& aSceneName) {
    return NodeText(aTile) + aSceneName;
}

// An empty scene name leaves just the suffix, so the tests follow the key builders if a suffix
// changes. "Cellarbonus" is summed, while "Cellarnumberofbonuses" ends differently and keeps the
// larger value.
MergeRule MergeRuleOf(const std::string& aKey) {
    auto endsWith = [&aKey](const std::string& tail) {
        // The key must be longer than the suffix, so a bare "bonus" counts as a scene's completion
        // mark and not as a total.
        return aKey.size() > tail.size() && aKey.compare(aKey.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (endsWith(BestSlides("")) || endsWith(BestHints(""))) return MergeRule::Smaller;
    if (endsWith(BonusTotal(""))) return MergeRule::Sum;
    return MergeRule::Larger;
}

void ForgetResults(PreferenceStore& aPrefs, const std::string& aSceneName) {
    for (const std::string& key : {CompletionMark(aSceneName), BonusTotal(aSceneName), BonusTileCount(aSceneName),
                                   BestSlides(aSceneName), BestHints(aSceneName), BestPar(aSceneName)})
        aPrefs.DeleteKey(key);
}

int ReadBonusTileCount(const PreferenceStore& aPrefs, const std::string& aSceneName) {
    // A stored 40 reads as 6 and a stored -3 as 0.
    return std::clamp(aPrefs.GetInt(BonusTileCount(aSceneName)), 0, kMaxBonusTiles);
}

void AddToBonusTotal(PreferenceStore& aPrefs, const std::string& aSceneName, int aRunBonus) {
    // The sum is made in 64 bits because two large 32-bit numbers could overflow before the clamp:
    // 2147483647 plus 1 stays 2147483647.
    int64_t sum = static_cast<int64_t>(aPrefs.GetInt(BonusTotal(aSceneName))) + aRunBonus;
    aPrefs.SetInt(BonusTotal(aSceneName),
                  static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX)));
}

}  // namespace progress_keys

bool SettingIsOn(const PreferenceStore& aPrefs, const std::string& aKey, bool aAbsent) {
    return aPrefs.HasKey(aKey) ? aPrefs.GetInt(aKey) == 1 : aAbsent;
}

std::string SceneToContinue(const PreferenceStore& aPrefs, const std::vector<std::string>& aScenes,
                            std::string& aWhy) {
    using namespace progress_keys;
    auto listed = [&](const std::string& name) {
        return std::find(aScenes.begin(), aScenes.end(), name) != aScenes.end();
    };
    // When the stored scene is used, the function returns before touching aWhy, so callers should
    // pass it in empty.
    std::string last = aPrefs.GetString(kLastLevel);
    // Menus are never a place to continue from, only a level or the tutorial.
    if (last != kMainMenuScene && last != kRoomsScene && listed(last)) return last;
    aWhy = last.empty() ? "no \"LastLevel\" stored"
                        : "\"LastLevel\" names \"" + last + "\", which is not a level of the scene list";
    if (aPrefs.GetInt(kHasPlayedTutorial) != 1 && listed(kTutorialScene)) return kTutorialScene;
    // The first level is the first name in list order that is neither a menu nor the tutorial, so
    // the order of aScenes matters.
    for (const std::string& name : aScenes)
        if (name != kMainMenuScene && name != kTutorialScene && name != kRoomsScene) return name;
    return listed(kTutorialScene) ? kTutorialScene : kMainMenuScene;
}

void ResetProgress(PreferenceStore& aPrefs) {
    using namespace progress_keys;
    // The settings outlive the reset as they are: an absent one stays absent (its default).
    std::map<std::string, int32_t> kept;
    // The settings must be copied before DeleteAll, which wipes them along with the progress.
    for (const char* key : kSettings)
        if (aPrefs.HasKey(key)) kept[key] = aPrefs.GetInt(key);
    aPrefs.DeleteAll();
    aPrefs.SetInt(kHasPlayedTutorial, 0);
    for (const auto& [key, value] : kept) aPrefs.SetInt(key, value);
    aPrefs.SetString(kLastLevel, kTutorialScene);
}

}  // namespace ember
