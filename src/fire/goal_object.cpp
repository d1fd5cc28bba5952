#include "fire/goal_object.h"

#include "board/tile.h"
#include "fire/run_camera.h"
#include "fire/current_bonus_script.h"
#include "board/game_run.h"
#include "progress/progress_keys.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "board/game_sounds.h"

namespace ember {

void GoalObject::Describe(Kind<GoalObject>& k) {
    k.Field("myVictoryText", &GoalObject::myVictoryText);
    k.Field("myFireParticles", &GoalObject::myFireParticles);
    k.Field("myCircleLight", &GoalObject::myCircleLight);
    k.Field("myPoinjtLight", &GoalObject::myPoinjtLight);
    k.Field("myHasWon", &GoalObject::myHasWon);
    k.Operation("Goal", &GoalObject::Goal);
}
EMBER_REGISTER_KIND(GoalObject);

void GoalObject::FirstFrame() {
    myCameraFollowScript = GetWorld().FindBehaviour<RunCamera>();
    mySoundManager = GameSounds::Of(GetWorld());
    StoreBonusTileCount();
}

// Taken at each visit until it has once been above 0, so a level that never had bonus tiles keeps
// writing 0.
void GoalObject::StoreBonusTileCount() {
    PreferenceStore& prefs = GetWorld().Prefs();
    std::string key = progress_keys::BonusTileCount(GetWorld().ActiveSceneName());
    if (prefs.GetInt(key) > 0) return;
    int count = 0;
    for (Tile* tile : GetWorld().FindBehaviours<Tile>())
        if (tile->GetIsBonusTile()) ++count;
    prefs.SetInt(key, count);
}

void GoalObject::Goal() {
    if (myHasWon) return;
    myHasWon = true;
    for (Node* light : {myFireParticles.Get(), myCircleLight.Get(), myPoinjtLight.Get()})
        if (light) light->SetActive(true);
    if (myCameraFollowScript) myCameraFollowScript->ResetCamera(true);
    ShowVictoryText();
    if (GameRun* run = GameRun::Of(GetWorld())) run->ShowWinScreen();
    if (mySoundManager) mySoundManager->PlayCompleteSound();

    PreferenceStore& prefs = GetWorld().Prefs();
    const std::string& scene = GetWorld().ActiveSceneName();
    prefs.SetInt(progress_keys::CompletionMark(scene), 1);
    CurrentBonusScript* bonus = CurrentBonusScript::OfInGameUI(GetWorld());
    int runBonus = bonus ? bonus->GetCurrentBonus() : 0;
    progress_keys::AddToBonusTotal(prefs, scene, runBonus);
}

// The text goes under the scene's first UI root, its template placement taken relative to it.
// Where a layout puts it in a corner, it takes the corner across from the win card's column,
// which the left-handed setting moves.
void GoalObject::ShowVictoryText() {
    if (!myVictoryText) return;
    UIRoot* root = GetWorld().FindBehaviour<UIRoot>();
    Node* text = GetWorld().Instantiate(myVictoryText, root ? &root->GetNode() : nullptr);
    if (UIRect* rect = text ? text->GetBehaviour<UIRect>() : nullptr)
        rect->mirrored = SettingIsOn(GetWorld().Prefs(), progress_keys::kSettingsLeftHanded, false);
}

}  // namespace ember
