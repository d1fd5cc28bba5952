// The fire's partners elsewhere in a level: the follow camera, the sky light and the character.
// Each is looked up as the live one in the scene and every call is skipped when the scene (or the
// build) has none, so the fire runs the same in a bare test board.
#pragma once

#include "platform/ref.h"

namespace ember {

class World;
class CameraFollowScript;
class CharacterMoveScript;

namespace scene_partners {

Ref<CameraFollowScript> FindFollowCamera(World& aWorld);
void FollowCharacter(CameraFollowScript* aCamera, bool aFollow);
void ResetCamera(CameraFollowScript* aCamera, bool aReset);
// Where the player arranged the board from: remembered as a run starts, eased back to at a stop.
void RememberArrangingView(CameraFollowScript* aCamera);
void ReturnToArrangingView(CameraFollowScript* aCamera);

Ref<CharacterMoveScript> FindCharacter(World& aWorld);
// The character's verdict that this run is lost; false without a character.
bool PlayerDoesNotWin(CharacterMoveScript* aCharacter);
void StopPlayerSimulation(CharacterMoveScript* aCharacter);

// Lets the sky light start following the background.
void SkyLightGameStarted(World& aWorld, bool aStarted);

}  // namespace scene_partners

}  // namespace ember
