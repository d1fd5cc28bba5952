/*
 * Finds and claims a world's GameRun, both through the same WorldSlot<GameRun>.
 */
#include "board/game_run.h"

#include "platform/world_slot.h"

namespace ember {

GameRun* GameRun::Of(World& aWorld) { return WorldSlot<GameRun>::Of(aWorld); }

bool GameRun::Register() { return WorldSlot<GameRun>::Claim(GetWorld(), this); }

}  // namespace ember
