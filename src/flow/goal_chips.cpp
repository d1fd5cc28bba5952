/*
 * Shows which goals the finished level has met, working from one reading of the store and the
 * scene taken on the first frame. Show turns that reading into three calls of the same helper,
 * which sets visibility, fill and label together.
 */
#include "flow/goal_chips.h"

#include <string>

#include "flow/level_goals.h"
#include "platform/node.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ember {

namespace {

const Rgba kMetFill{0.96f, 0.55f, 0.16f, 1};
const Rgba kOpenFill{0.24f, 0.16f, 0.12f, 0.9f};
const Rgba kMetText{0.2f, 0.09f, 0.03f, 1};
const Rgba kOpenText{1, 0.88f, 0.74f, 0.9f};

// An absent chip, image or label is passed over by itself, so the remaining parts are still set.
void SetChip(Node* aChip, bool aShown, bool aMet, const std::string& aText) {
    if (!aChip) return;
    aChip->SetActive(aShown);
    if (UIImage* fill = aChip->GetBehaviour<UIImage>()) fill->color = aMet ? kMetFill : kOpenFill;
    if (UIText* label = aChip->GetBehaviourInChildren<UIText>()) {
        label->text = aText;
        label->color = aMet ? kMetText : kOpenText;
    }
}

}  // namespace

void GoalChips::Show(const LevelGoals& aGoals) {
    SetChip(myWonChip.Get(), true, aGoals.won, "Won");
    SetChip(myParChip.Get(), aGoals.par > 0, aGoals.withinPar,
            aGoals.withinPar ? "Par" : "Par " + std::to_string(aGoals.par));
    // With 2 of 3 flasks taken this reads "Flasks 2/3" and stays unlit; at 3 of 3 AllFlasks turns
    // true and lights it.
    SetChip(myFlaskChip.Get(), aGoals.flasks > 0, aGoals.AllFlasks(),
            "Flasks " + std::to_string(aGoals.flasksTaken) + "/" + std::to_string(aGoals.flasks));
}

// The win is recorded before the screen is made, so the store already holds this run.
void GoalChips::FirstFrame() { Show(ReadLevelGoals(GetWorld(), GetWorld().ActiveSceneName())); }

void GoalChips::Describe(Kind<GoalChips>& k) {
    k.Field("myWonChip", &GoalChips::myWonChip);
    k.Field("myParChip", &GoalChips::myParChip);
    k.Field("myFlaskChip", &GoalChips::myFlaskChip);
}
EMBER_REGISTER_KIND(GoalChips);

}  // namespace ember
