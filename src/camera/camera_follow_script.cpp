/*
 * Moves the rig's first child over the board and blends the main camera's field of view while a
 * run is followed or reset. FollowCharacter and ResetCamera only set flags and restart the blends;
 * Frame does the moving. Each clears the other's flag, so the later call wins. To bring the
 * position back too, RememberArrangingView must come first, then ResetCamera(true), then
 * ReturnToArrangingView.
 */
#include "camera/camera_follow_script.h"

#include <limits>

#include "character/character_move_script.h"
#include "platform/camera.h"
#include "platform/node.h"
#include "platform/world.h"

namespace ember {

void CameraFollowScript::Describe(Kind<CameraFollowScript>& k) {
    k.Field("myLerpMultiplier", &CameraFollowScript::myLerpMultiplier);
    k.Field("myCameraFollowFoV", &CameraFollowScript::myCameraFollowFoV);
    k.Operation("FollowCharacter", &CameraFollowScript::FollowCharacter);
    k.Operation("ResetCamera", &CameraFollowScript::ResetCamera);
}
EMBER_REGISTER_KIND(CameraFollowScript);

namespace {
float MainFieldOfView(World& w) {
    Camera* c = w.MainCamera();
    return c ? c->fieldOfView : 0.0f;
}
void SetMainFieldOfView(World& w, float fov) {
    if (Camera* c = w.MainCamera()) c->fieldOfView = fov;
}
}  // namespace

Node* CameraFollowScript::CameraNode() const {
    return GetNode().ChildCount() > 0 ? GetNode().Child(0) : nullptr;
}

void CameraFollowScript::FollowCharacter(bool aShouldFollow) {
    // Blends start from the view's present value, so a call in the middle of another blend causes
    // no jump.
    myCurrentCameraFollowFoV = MainFieldOfView(GetWorld());
    myIsResettingCamera = false;
    myIsReturning = false;
    myIsFollowingCharacter = aShouldFollow;
    myLerp = 0;
    myCameraLerp = 0;
}

void CameraFollowScript::ResetCamera(bool aShouldReset) {
    myCurrentCameraFollowFoV = MainFieldOfView(GetWorld());
    myLerp = 0;
    myCameraLerp = 0;
    myIsResettingCamera = aShouldReset;
    myIsFollowingCharacter = false;
    // Clears a return in progress, which is why ReturnToArrangingView has to be called after this
    // and not before.
    myIsReturning = false;
}

void CameraFollowScript::RememberArrangingView() {
    Node* cam = CameraNode();
    if (!cam) return;
    myArrangingView = cam->Position();
    myHasArrangingView = true;
}

// Rides on the field-of-view reset: the same blend parameter, so both arrive together.
void CameraFollowScript::ReturnToArrangingView() {
    Node* cam = CameraNode();
    if (!cam || !myHasArrangingView || !myIsResettingCamera) return;
    myReturnFrom = cam->Position();
    myIsReturning = true;
}

void CameraFollowScript::FirstFrame() {
    World& w = GetWorld();
    if (Camera* main = w.MainCamera()) {
        RaycastHit hit;
        // The ray goes through the lens's axis point, not the view's middle, because the framing
        // may shift the lens.
        if (w.Raycast(main->ViewportPointToRay(main->AxisViewportPoint()),
                      std::numeric_limits<float>::infinity(), ~0, hit))
            myMiddleOfScreen = hit.point;
    }
    myLerp = 0;
    myCameraLerp = 0;
    myIsFollowingCharacter = false;
    myIsInPosition = false;
    myHasArrangingView = false;
    myIsReturning = false;
    // With the centre at z = 3 and the camera at z = -3 the offset is 6, so a runner at z = 5 puts
    // the camera at z = -1.
    if (Node* cam = CameraNode()) myOffset = myMiddleOfScreen - cam->Position();
    myStartFoV = MainFieldOfView(w);
}

void CameraFollowScript::Frame() {
    if (GetTime().Paused()) return;  // the leave prompt holds the view where it is
    World& w = GetWorld();
    Node* cam = CameraNode();
    float dt = GetTime().deltaTime;
    if (myIsFollowingCharacter && cam) {
        if (CharacterMoveScript* runner = w.FindBehaviour<CharacterMoveScript>()) {
            Vec3 c = runner->GetNode().Position();
            auto spot = [&] { return Vec3{c.x - myOffset.x, cam->Position().y, c.z - myOffset.z}; };
            bool settle = false;
            if (SamePosition(cam->Position(), spot())) {
                myLerp = 0;
                myIsInPosition = true;
                settle = true;
            } else {
                // The blend starts from the camera's current position, so each frame closes a
                // growing share of what remains; at myLerp 0.1 that is a tenth.
                cam->SetPosition(Lerp(cam->Position(), spot(), myLerp));
                SetMainFieldOfView(w,
                                   Lerp(myCurrentCameraFollowFoV, myCameraFollowFoV, 2 * myLerp));
                myLerp += dt * myLerpMultiplier;
                settle = myIsInPosition;
            }
            // Once the camera has caught up, it is put on the spot every followed frame, so it no
            // longer trails the runner, in later runs too.
            if (settle) cam->SetPosition(spot());
        }
    }
    if (myIsResettingCamera) {
        // The doubled parameter reaches 1 at myCameraLerp 0.5, about 0.7 s in at a multiplier of
        // 0.7; the reset itself ends at about 1.4 s.
        SetMainFieldOfView(w, Lerp(myCurrentCameraFollowFoV, myStartFoV, 2 * myCameraLerp));
        if (myIsReturning && cam)
            cam->SetPosition(Lerp(myReturnFrom, myArrangingView, 2 * myCameraLerp));
        myCameraLerp += dt * myLerpMultiplier;
        if (myCameraLerp >= 1) {
            if (myIsReturning && cam) cam->SetPosition(myArrangingView);
            myIsReturning = false;
            myCameraLerp = 0;
            myCurrentCameraFollowFoV = MainFieldOfView(w);
            myIsResettingCamera = false;
        }
    }
}

}  // namespace ember
