// On the camera rig: pans the rig's first child (the camera) after the runner during a run and
// eases the field of view to a follow value; eases it back when the run stops or is won.
#pragma once

#include "fire/run_camera.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/registry.h"

namespace ember {

class Node;

class CameraFollowScript : public RunCamera {
public:
    float myLerpMultiplier = 0.7f;  // growth of both blends per second of game time
    float myCameraFollowFoV = 0;    // degrees, while following
    float myCurrentCameraFollowFoV = 0;
    bool myIsFollowingCharacter = false;
    bool myIsInPosition = false;  // settled on the runner once since the first frame
    float myLerp = 0;
    float myCameraLerp = 0;
    Vec3 myOffset;  // centre of view minus camera, measured at the first frame (x and z used)
    Vec3 myMiddleOfScreen;
    bool myIsResettingCamera = false;
    float myStartFoV = 0;

    void FollowCharacter(bool aShouldFollow) override;
    void ResetCamera(bool aShouldReset) override;
    // The camera where the player arranged the board, taken as a run starts; a stop eases the
    // camera back there along with the field of view, so the whole board is in view again.
    void RememberArrangingView() override;
    void ReturnToArrangingView() override;

    void FirstFrame() override;
    void Frame() override;
    static void Describe(Kind<CameraFollowScript>& k);

private:
    Node* CameraNode() const;

    Vec3 myArrangingView;
    Vec3 myReturnFrom;
    bool myHasArrangingView = false;
    bool myIsReturning = false;
};

}  // namespace ember
