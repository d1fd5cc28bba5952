/*
 * Reads and updates the bonus values stored per level, keeping them in range, and resets the
 * player's progress while carrying two settings over.
 */
#include "flow/progress_keys.h"

#include <algorithm>
#include <cstdint>

#include "platform/node.h"
#include "platform/prefs.h"

namespace ember {

namespace progress_keys {

std::string NodeText(const Node& aNode) { return aNode.PathName(); }

// The scene name keeps tiles with the same node path in two levels apart.
std::string BonusTileMark(const Node& aTile, const std::string& aSceneName) {
    return NodeText(aTile) + aSceneName;
}

int ReadBonusTileCount(const PreferenceStore& aPrefs, const std::string& aSceneName) {
    return std::clamp(aPrefs.GetInt(BonusTileCount(aSceneName)), 0, kMaxBonusTiles);
}

void AddToBonusTotal(PreferenceStore& aPrefs, const std::string& aSceneName, int aRunBonus) {
    // Added in 64 bits so a total near INT32_MAX cannot overflow; the result stops at INT32_MAX,
    // and a negative sum is stored as 0.
    int64_t sum = static_cast<int64_t>(aPrefs.GetInt(BonusTotal(aSceneName))) + aRunBonus;
    aPrefs.SetInt(BonusTotal(aSceneName),
                  static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX)));
}

}  // namespace progress_keys

void ResetProgress(PreferenceStore& aPrefs) {
    using namespace progress_keys;
    // Read before DeleteAll, then written back.
    int leftHanded = aPrefs.GetInt(kSettingsLeftHanded);
    int music = aPrefs.GetInt(kSettingsMusic);
    aPrefs.DeleteAll();
    aPrefs.SetInt(kHasPlayedTutorial, 0);
    aPrefs.SetInt(kSettingsLeftHanded, leftHanded);
    aPrefs.SetInt(kSettingsMusic, music);
    aPrefs.SetString(kLastLevel, kTutorialScene);
}

}  // namespace ember
