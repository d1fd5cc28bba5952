// On the camera rig: the tour that opens a level. The camera jumps to look at the start object,
// pans to the goal, then back to where the level placed it; then the level name is hidden and the
// touch control is switched on.
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/registry.h"
#include "platform/routine.h"

namespace ember {

class Node;

class CameraStartPan : public Behaviour {
public:
    float myPanSpeed = 0.3f;  // growth of the pan's blend per second of game time
    float myStartDelay = 1;   // seconds of game time looking at the start object
    float myGoalDelay = 1;    // seconds of game time looking at the goal
    Ref<Node> myStartObject;
    Ref<Node> myGoalObject;
    Vec3 myMiddleOfScreen;
    Vec3 myOffset;  // centre of view minus camera at the first frame (x and z used)
    Vec3 myGoalPosition;
    Vec3 myTargetPosition;
    Vec3 myStartPosition;  // the camera as the level placed it
    float myLerp = 0;
    int myMovePhase = 0;  // 0 no pan, 1 to the goal, 2 back
    bool isDone = false;

    void FirstFrame() override;
    void LateFrame() override;
    static void Describe(Kind<CameraStartPan>& k);

private:
    Routine WaitAndMove(int aPhase, float aDelay);
    Node* CameraNode() const;
    void HideLevelName();
    bool PlayerReachedOut() const;
    void SkipTour(Node& aCamera);
    void EnableTouchControl();

    bool myGoalWaitStarted = false;  // the wait at the goal starts once
    double myTourStart = 0;          // game clock at the first frame
};

}  // namespace ember
