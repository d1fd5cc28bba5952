#include "fire/scene_partners.h"

#include "platform/world.h"

#if __has_include("camera/camera_follow_script.h")
#include "camera/camera_follow_script.h"
#define EMBER_HAS_FOLLOW_CAMERA 1
#endif
#if __has_include("character/character_move_script.h")
#include "character/character_move_script.h"
#define EMBER_HAS_CHARACTER 1
#endif
#if __has_include("presentation/skybox_light_changer.h")
#include "presentation/skybox_light_changer.h"
#define EMBER_HAS_SKY_LIGHT 1
#endif

namespace ember::scene_partners {

Ref<CameraFollowScript> FindFollowCamera([[maybe_unused]] World& aWorld) {
#ifdef EMBER_HAS_FOLLOW_CAMERA
    return Ref<CameraFollowScript>(aWorld.FindBehaviour<CameraFollowScript>());
#else
    return {};
#endif
}

void FollowCharacter([[maybe_unused]] CameraFollowScript* aCamera, [[maybe_unused]] bool aFollow) {
#ifdef EMBER_HAS_FOLLOW_CAMERA
    if (aCamera) aCamera->FollowCharacter(aFollow);
#endif
}

void ResetCamera([[maybe_unused]] CameraFollowScript* aCamera, [[maybe_unused]] bool aReset) {
#ifdef EMBER_HAS_FOLLOW_CAMERA
    if (aCamera) aCamera->ResetCamera(aReset);
#endif
}

Ref<CharacterMoveScript> FindCharacter([[maybe_unused]] World& aWorld) {
#ifdef EMBER_HAS_CHARACTER
    return Ref<CharacterMoveScript>(aWorld.FindBehaviour<CharacterMoveScript>());
#else
    return {};
#endif
}

bool PlayerDoesNotWin([[maybe_unused]] CharacterMoveScript* aCharacter) {
#ifdef EMBER_HAS_CHARACTER
    return aCharacter && aCharacter->myPlayerDoesnotWinState;
#else
    return false;
#endif
}

void StopPlayerSimulation([[maybe_unused]] CharacterMoveScript* aCharacter) {
#ifdef EMBER_HAS_CHARACTER
    if (aCharacter) aCharacter->StopPlayerSimulation();
#endif
}

void SkyLightGameStarted([[maybe_unused]] World& aWorld, [[maybe_unused]] bool aStarted) {
#ifdef EMBER_HAS_SKY_LIGHT
    if (auto* sky = aWorld.FindBehaviour<SkyboxLightChanger>()) sky->SetGameStarted(aStarted);
#endif
}

}  // namespace ember::scene_partners
