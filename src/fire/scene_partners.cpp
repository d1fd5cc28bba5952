/*
 * Forwards the fire's requests to the camera and the character behind null checks, so a caller can
 * pass on whatever its Ref's Get() gives. The two finders return a Ref the caller may keep, as the
 * start object and the goal do with the camera. The sky light is not kept by anyone: it is looked
 * up in the world at each call.
 */
#include "fire/scene_partners.h"

#include "camera/camera_follow_script.h"
#include "character/character_move_script.h"
#include "platform/world.h"

#include "presentation/skybox_light_changer.h"

namespace ember::scene_partners {

Ref<CameraFollowScript> FindFollowCamera(World& aWorld) {
    return Ref<CameraFollowScript>(aWorld.FindBehaviour<CameraFollowScript>());
}

void FollowCharacter(CameraFollowScript* aCamera, bool aFollow) {
    if (aCamera) aCamera->FollowCharacter(aFollow);
}

void ResetCamera(CameraFollowScript* aCamera, bool aReset) {
    if (aCamera) aCamera->ResetCamera(aReset);
}

void RememberArrangingView(CameraFollowScript* aCamera) {
    if (aCamera) aCamera->RememberArrangingView();
}

void ReturnToArrangingView(CameraFollowScript* aCamera) {
    if (aCamera) aCamera->ReturnToArrangingView();
}

Ref<CharacterMoveScript> FindCharacter(World& aWorld) {
    return Ref<CharacterMoveScript>(aWorld.FindBehaviour<CharacterMoveScript>());
}

// Only reads the flag; nothing is changed on the character, so it can be asked repeatedly.
bool PlayerDoesNotWin(CharacterMoveScript* aCharacter) {
    return aCharacter && aCharacter->myPlayerDoesnotWinState;
}

void StopPlayerSimulation(CharacterMoveScript* aCharacter) {
    if (aCharacter) aCharacter->StopPlayerSimulation();
}

// The sky light lands separately; until then there is nothing to tell.
void SkyLightGameStarted([[maybe_unused]] World& aWorld, [[maybe_unused]] bool aStarted) {
    if (auto* sky = aWorld.FindBehaviour<SkyboxLightChanger>()) sky->SetGameStarted(aStarted);
}

}  // namespace ember::scene_partners
