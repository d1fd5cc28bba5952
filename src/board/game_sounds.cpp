/*
 * Finds and claims a world's GameSounds, both through the same WorldSlot<GameSounds>.
 */
#include "board/game_sounds.h"

#include "platform/world_slot.h"

namespace ember {

GameSounds* GameSounds::Of(World& aWorld) { return WorldSlot<GameSounds>::Of(aWorld); }

bool GameSounds::Register() { return WorldSlot<GameSounds>::Claim(GetWorld(), this); }

}  // namespace ember
