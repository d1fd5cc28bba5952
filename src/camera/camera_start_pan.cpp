/*
 * Plays the opening tour as a small state machine shared by a routine and LateFrame. FirstFrame
 * measures the view, jumps the camera to the start object and starts a wait; WaitAndMove sets the
 * phase when a wait ends, and LateFrame moves the camera while a phase is set. Arriving at the
 * goal starts the second wait, and arriving back ends the tour. A press can end it early through
 * SkipTour, which leaves the same end state.
 */
#include "camera/camera_start_pan.h"

#include <limits>

#include "camera/touch_control.h"
#include "fire/goal_object.h"
#include "fire/start_object_script.h"
#include "board/game_run.h"
#include "platform/camera.h"
#include "platform/node.h"
#include "platform/world.h"

namespace ember {

void CameraStartPan::Describe(Kind<CameraStartPan>& k) {
    k.Field("myPanSpeed", &CameraStartPan::myPanSpeed);
    k.Field("myStartDelay", &CameraStartPan::myStartDelay);
    k.Field("myGoalDelay", &CameraStartPan::myGoalDelay);
}
EMBER_REGISTER_KIND(CameraStartPan);

namespace {
// Counted as arrived this close to a pan's target.
constexpr float kArrived = 0.05f;
// Presses in the tour's first moments are taps carried over from the screen before (the tutorial's
// last steps, a double tap on Play); they do not end the tour.
constexpr double kCarriedOverPress = 0.5;
}  // namespace

Node* CameraStartPan::CameraNode() const {
    return GetNode().ChildCount() > 0 ? GetNode().Child(0) : nullptr;
}

void CameraStartPan::FirstFrame() {
    World& w = GetWorld();
    Node* cam = CameraNode();
    isDone = false;
    myGoalWaitStarted = false;
    myTourStart = GetTime().time;
    StartObject_Script* start = w.FindBehaviour<StartObject_Script>();
    GoalObject* goal = w.FindBehaviour<GoalObject>();
    myStartObject = start ? &start->GetNode() : nullptr;
    myGoalObject = goal ? &goal->GetNode() : nullptr;
    if (!cam) return;
    // Saved before the jump below, since both the way back and a skipped tour end here.
    myStartPosition = cam->Position();
    myLerp = 0;
    myMovePhase = 0;
    if (Node* goal = myGoalObject.Get()) myGoalPosition = goal->Position();
    if (Camera* main = w.MainCamera()) {
        RaycastHit hit;
        if (w.Raycast(main->ViewportPointToRay(main->AxisViewportPoint()),
                      std::numeric_limits<float>::infinity(), ~0, hit))
            myMiddleOfScreen = hit.point;
    }
    // Has to be measured while the camera still stands where the level placed it; the jump and the
    // goal target both subtract it.
    myOffset = myMiddleOfScreen - cam->Position();
    if (Node* start = myStartObject.Get()) {
        Vec3 s = start->Position();
        cam->SetPosition({s.x - myOffset.x, cam->Position().y, s.z - myOffset.z});
    }
    // Keeps the camera's own height, so the pan runs level.
    myTargetPosition = {myGoalPosition.x - myOffset.x, cam->Position().y,
                        myGoalPosition.z - myOffset.z};
    StartRoutine(WaitAndMove(1, myStartDelay));
}

Routine CameraStartPan::WaitAndMove(int aPhase, float aDelay) {
    co_await WaitSeconds(aDelay);
    // Target and phase change together after the wait; until then the camera keeps aiming at the
    // goal.
    if (aPhase == 2) myTargetPosition = myStartPosition;
    myMovePhase = aPhase;
}

void CameraStartPan::LateFrame() {
    Node* cam = CameraNode();
    if (!cam || GetTime().Paused()) return;
    // For a tour begun at 12.0 on the game clock, a press at 12.3 is ignored and one at 12.5 ends
    // it.
    if (!isDone && GetTime().time - myTourStart >= kCarriedOverPress && PlayerReachedOut()) {
        SkipTour(*cam);
        return;
    }
    if (!SamePosition(cam->Position(), myTargetPosition) && myMovePhase >= 1) {
        // Blending from the current position closes a growing share of the remaining way: at speed
        // 0.3, one second in, a frame covers about 30% of it.
        cam->SetPosition(Lerp(cam->Position(), myTargetPosition, myLerp));
        myLerp += GetTime().deltaTime * myPanSpeed;
    }
    auto arrived = [&] { return Distance(cam->Position(), myTargetPosition) < kArrived; };
    if (arrived() && myMovePhase == 1) {
        // Reset on each frame of the wait, which holds the camera still and lets the way back
        // start gently from zero.
        myLerp = 0;
        if (!myGoalWaitStarted) {
            myGoalWaitStarted = true;
            StartRoutine(WaitAndMove(2, myGoalDelay));
        }
        return;
    }
    if (arrived() && myMovePhase == 2) {
        if (!isDone) HideLevelName();
        // Phase 0 stops this code from moving the camera, so the follow camera and the player's
        // panning can have it.
        myMovePhase = 0;
        isDone = true;
        EnableTouchControl();
    }
}

// A press or a touch during the tour: the player wants to play, not to watch.
bool CameraStartPan::PlayerReachedOut() const {
    const InputState& in = GetWorld().Input();
    if (in.mousePressed || in.anyKeyPressed) return true;
    // Only a touch that begins now counts; a finger resting on the screen since before does not.
    for (const Touch& t : in.touches)
        if (t.phase == TouchPhase::Began) return true;
    return false;
}

// The tour's end state at once: the level's own camera placement, the name hidden, touch on.
void CameraStartPan::SkipTour(Node& aCamera) {
    // A wait still running would otherwise set a phase later and start the pan again.
    StopAllRoutines();
    aCamera.SetPosition(myStartPosition);
    myTargetPosition = myStartPosition;
    myLerp = 0;
    myMovePhase = 0;
    myGoalWaitStarted = true;
    HideLevelName();
    isDone = true;
    EnableTouchControl();
}

void CameraStartPan::HideLevelName() {
    if (GameRun* gm = GameRun::Of(GetWorld())) gm->HideLevelName();
}

void CameraStartPan::EnableTouchControl() {
    if (TouchControl* touch = GetNode().GetBehaviourInChildren<TouchControl>())
        touch->SetEnabled(true);
}

}  // namespace ember
