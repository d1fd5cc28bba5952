#include "flow/level_selection_button.h"

#include <algorithm>

#include "flow/game_manager_script.h"
#include "flow/level_facts.h"
#include "flow/level_result.h"
#include "flow/ui_manager.h"
#include "platform/node.h"
#include "flow/progress_keys.h"
#include "platform/prefs.h"
#include "platform/world.h"

#include "fire/bonus_icon_script.h"

namespace ember {


void LevelSelectionButton::Wake() {
    myButtonImage = GetNode().GetBehaviour<UIImage>();
    myText = GetNode().GetBehaviourInChildren<UIText>();
}

void LevelSelectionButton::Init(std::string aSceneName) {
    mySceneName = std::move(aSceneName);
    const PreferenceStore& prefs = GetWorld().Prefs();
    if (myText) myText->text = GameManagerScript::LevelDisplayName(mySceneName);
    if (myTitleText) myTitleText->text = LevelTitle(mySceneName);
    if (prefs.GetInt(mySceneName) == 1) {
        // Won: the glowing coal on a bright ember face with a check mark, never a dimmed
        // button. Without a won mark in the template the coal takes the face, as before.
        if (Node* mark = myWonMark.Get()) {
            mark->SetActive(true);
            if (myButtonImage) myButtonImage->color = myWonColor;
        } else if (myButtonImage) {
            myButtonImage->sprite = myCoalSprite;
        }
        if (myText) myText->color = {1, 1, 1, 1};
        if (myTitleText) myTitleText->color = {1, 0.93f, 0.82f, 1};
    }
    if (myBonusIcons.empty()) {
        // The flasks are counted in the level itself, so a level never opened shows them too;
        // the count the level stored at its start stands in when its scene cannot be read.
        int flasks = CountBonusTiles(GetWorld().Content(), mySceneName);
        if (flasks < 0) flasks = progress_keys::ReadBonusTileCount(prefs, mySceneName);
        flasks = std::min(flasks, progress_keys::kMaxBonusTiles);
        for (int i = 1; flasks >= i; ++i) {
            Node* icon = GetWorld().Instantiate(myBonusIconPrefab, myBonusIconPanel.Get());
            if (!icon) break;
            myBonusIcons.push_back(icon);
        }
    }
    // A total above the icon count (it grows with every win) stops at the last icon.
    const std::string totalKey = mySceneName + "bonus";
    for (int k = 0; k < prefs.GetInt(totalKey) && k < static_cast<int>(myBonusIcons.size()); ++k) {
        Node* icon = myBonusIcons[k].Get();
        auto* script = icon ? icon->GetBehaviour<BonusIconScript>() : nullptr;
        if (script && script->myBonusTaken) script->myBonusTaken->SetActive(true);
    }

    LevelResult best;
    if (Node* mark = myParMark.Get())
        mark->SetActive(ReadBestResult(prefs, mySceneName, best) && best.WithinPar());
}

void LevelSelectionButton::OnClick() {
    if (auto* ui = GetWorld().FindBehaviour<UIManager>()) ui->LevelSelect(mySceneName);
}

void LevelSelectionButton::Describe(Kind<LevelSelectionButton>& k) {
    k.Field("myCoalSprite", &LevelSelectionButton::myCoalSprite);
    k.Field("myBonusIconPrefab", &LevelSelectionButton::myBonusIconPrefab);
    k.Field("myBonusIconPanel", &LevelSelectionButton::myBonusIconPanel);
    k.Field("myTitleText", &LevelSelectionButton::myTitleText);
    k.Field("myWonMark", &LevelSelectionButton::myWonMark);
    k.Field("myWonColor", &LevelSelectionButton::myWonColor);
    k.Field("myParMark", &LevelSelectionButton::myParMark);
    k.Operation("Init", &LevelSelectionButton::Init);
    k.Operation("OnClick", &LevelSelectionButton::OnClick);
}
EMBER_REGISTER_KIND(LevelSelectionButton);

}  // namespace ember
