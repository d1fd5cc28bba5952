#include "flow/progress_keys.h"

#include "platform/node.h"
#include "platform/prefs.h"

namespace ember {

namespace progress_keys {

std::string NodeText(const Node& aNode) { return aNode.PathName(); }

std::string BonusTileMark(const Node& aTile, const std::string& aSceneName) {
    return NodeText(aTile) + aSceneName;
}

}  // namespace progress_keys

void ResetProgress(PreferenceStore& aPrefs) {
    using namespace progress_keys;
    int leftHanded = aPrefs.GetInt(kSettingsLeftHanded);
    int music = aPrefs.GetInt(kSettingsMusic);
    aPrefs.DeleteAll();
    aPrefs.SetInt(kHasPlayedTutorial, 0);
    aPrefs.SetInt(kSettingsLeftHanded, leftHanded);
    aPrefs.SetInt(kSettingsMusic, music);
    aPrefs.SetString(kLastLevel, kTutorialScene);
}

}  // namespace ember
