#include "flow/level_selection_button.h"

#include <algorithm>

#include "flow/game_manager_script.h"
#include "flow/level_facts.h"
#include "flow/level_goals.h"
#include "flow/ui_manager.h"
#include "platform/node.h"
#include "platform/world.h"

#include "fire/bonus_icon_script.h"

namespace ember {


void LevelSelectionButton::Wake() {
    myButtonImage = GetNode().GetBehaviour<UIImage>();
    myText = GetNode().GetBehaviourInChildren<UIText>();
}

void LevelSelectionButton::Init(std::string aSceneName) {
    mySceneName = std::move(aSceneName);
    LevelGoals goals = ReadLevelGoals(GetWorld(), mySceneName);
    if (myText) myText->text = GameManagerScript::LevelDisplayName(mySceneName);
    if (myTitleText) myTitleText->text = LevelTitle(mySceneName);
    if (myBestText) myBestText->text = BestAndParText(goals.best, goals.par);
    if (goals.won) {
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
        if (myBestText) myBestText->color = {1, 0.93f, 0.82f, 1};
    }
    if (myBonusIcons.empty()) {
        // The flasks are counted in the level itself, so a level never opened shows them too.
        for (int i = 1; goals.flasks >= i; ++i) {
            Node* icon = GetWorld().Instantiate(myBonusIconPrefab, myBonusIconPanel.Get());
            if (!icon) break;
            myBonusIcons.push_back(icon);
        }
    }
    // A stored total above the icon count (it grows with every win) stops at the last icon.
    for (int k = 0; k < goals.flasksTaken && k < static_cast<int>(myBonusIcons.size()); ++k) {
        Node* icon = myBonusIcons[k].Get();
        auto* script = icon ? icon->GetBehaviour<BonusIconScript>() : nullptr;
        if (script && script->myBonusTaken) script->myBonusTaken->SetActive(true);
    }
    if (Node* mark = myParMark.Get()) mark->SetActive(goals.withinPar);
}

void LevelSelectionButton::OnClick() {
    if (auto* ui = GetWorld().FindBehaviour<UIManager>()) ui->LevelSelect(mySceneName);
}

void LevelSelectionButton::Describe(Kind<LevelSelectionButton>& k) {
    k.Field("myCoalSprite", &LevelSelectionButton::myCoalSprite);
    k.Field("myBonusIconPrefab", &LevelSelectionButton::myBonusIconPrefab);
    k.Field("myBonusIconPanel", &LevelSelectionButton::myBonusIconPanel);
    k.Field("myTitleText", &LevelSelectionButton::myTitleText);
    k.Field("myBestText", &LevelSelectionButton::myBestText);
    k.Field("myWonMark", &LevelSelectionButton::myWonMark);
    k.Field("myWonColor", &LevelSelectionButton::myWonColor);
    k.Field("myParMark", &LevelSelectionButton::myParMark);
    k.Operation("Init", &LevelSelectionButton::Init);
    k.Operation("OnClick", &LevelSelectionButton::OnClick);
}
EMBER_REGISTER_KIND(LevelSelectionButton);

}  // namespace ember
