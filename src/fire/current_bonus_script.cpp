/*
 * Registers the bonus counter for the level data and finds the live one through the game run.
 */
#include "fire/current_bonus_script.h"

#include "board/game_run.h"
#include "platform/node.h"

namespace ember {

void CurrentBonusScript::Describe(Kind<CurrentBonusScript>& k) {
    k.Field("myCurrentBonus", &CurrentBonusScript::myCurrentBonus, FieldRange{0, 1000});
    k.Operation("AddOneBonus", &CurrentBonusScript::AddOneBonus);
    k.Operation("ResetCurrentBonus", &CurrentBonusScript::ResetCurrentBonus);
}
EMBER_REGISTER_KIND(CurrentBonusScript);

CurrentBonusScript* CurrentBonusScript::OfInGameUI(World& aWorld) {
    GameRun* run = GameRun::Of(aWorld);
    // Each step may come up empty, so callers must be ready for null from this lookup.
    Node* ui = run ? run->GetInGameUI() : nullptr;
    return ui ? ui->GetBehaviour<CurrentBonusScript>() : nullptr;
}

}  // namespace ember
