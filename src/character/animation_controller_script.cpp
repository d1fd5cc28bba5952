/*
 * Writes the runner's situation into the animator's boolean parameters. CharacterMoveScript calls
 * these operations on each frame it moves along its path, and the idle one when a run is stopped,
 * so the same values are often written again. An operation sets its own state and clears others,
 * and Set passes the values to the animator found at the first frame. Without an animator the
 * writes are dropped.
 */
#include "character/animation_controller_script.h"

#include "flow/game_manager_script.h"
#include "platform/node.h"

namespace ember {

void AnimationControllerScript::Describe(Kind<AnimationControllerScript>& k) {
    k.Field("myAnimator", &AnimationControllerScript::myAnimator);
    k.Operation("SetPlayerAnimationToRunning",
                &AnimationControllerScript::SetPlayerAnimationToRunning);
    k.Operation("SetPlayerAnimationToSliding",
                &AnimationControllerScript::SetPlayerAnimationToSliding);
    k.Operation("SetPlayerAnimationToJumping",
                &AnimationControllerScript::SetPlayerAnimationToJumping);
    k.Operation("SetPlayerAnimationToDying", &AnimationControllerScript::SetPlayerAnimationToDying);
    k.Operation("SetPlayerAnimationToWinning",
                &AnimationControllerScript::SetPlayerAnimationToWinning);
    k.Operation("SetPlayerAnimationToIdle", &AnimationControllerScript::SetPlayerAnimationToIdle);
    k.Operation("SetPlayerAnimationToCannonBalling",
                &AnimationControllerScript::SetPlayerAnimationToCannonBalling);
    k.Operation("SetPlayerAnimationToStarting",
                &AnimationControllerScript::SetPlayerAnimationToStarting);
    // The dying clips find this by its string, so the string and the clips' event have to change
    // together.
    k.Operation("ShowLoseScreen", &AnimationControllerScript::ShowLoseScreen);
}
EMBER_REGISTER_KIND(AnimationControllerScript);

void AnimationControllerScript::FirstFrame() {
    myAnimator = GetNode().GetBehaviourInChildren<Animator>();
}

void AnimationControllerScript::Set(const std::string& parameter, bool value) {
    if (Animator* a = myAnimator.Get()) a->SetBool(parameter, value);
}

void AnimationControllerScript::SetPlayerAnimationToRunning() {
    Set(myRunningState, true);
    Set(myJumpingState, false);
    Set(mySlidingState, false);
    Set(myDyingState, false);
    Set(myWinningState, false);
    Set(myStartingState, false);
    Set(myCannonBallingState, false);
}

void AnimationControllerScript::SetPlayerAnimationToSliding() {
    Set(myRunningState, false);
    Set(myJumpingState, false);
    Set(mySlidingState, true);
    Set(myDyingState, false);
    Set(myWinningState, false);
    Set(myStartingState, false);
    Set(myCannonBallingState, false);
}

// Coming from a slide, Sliding stays true beside Jumping until an operation that clears it runs,
// such as running or idle.
void AnimationControllerScript::SetPlayerAnimationToJumping() {
    Set(myRunningState, false);
    Set(myJumpingState, true);
    Set(myDyingState, false);
    Set(myWinningState, false);
    Set(myStartingState, false);
    Set(myCannonBallingState, false);
}

// Also clears CannonBalling, so for a water barrel this has to run before
// SetPlayerAnimationToCannonBalling, not after it.
void AnimationControllerScript::SetPlayerAnimationToDying() {
    Set(myRunningState, false);
    Set(myJumpingState, false);
    Set(myDyingState, true);
    Set(myWinningState, false);
    Set(myStartingState, false);
    Set(myCannonBallingState, false);
}

// Chosen as soon as the goal is the point headed for, so it is set before the runner arrives.
void AnimationControllerScript::SetPlayerAnimationToWinning() {
    Set(myRunningState, false);
    Set(myJumpingState, false);
    Set(myDyingState, false);
    Set(myWinningState, true);
    Set(myStartingState, false);
    Set(myCannonBallingState, false);
}

// Clears all seven, including the Sliding that some operations leave alone, so a new run starts
// without a leftover.
void AnimationControllerScript::SetPlayerAnimationToIdle() {
    Set(myRunningState, false);
    Set(myJumpingState, false);
    Set(mySlidingState, false);
    Set(myDyingState, false);
    Set(myWinningState, false);
    Set(myStartingState, false);
    Set(myCannonBallingState, false);
}

// Keeps Dying true beside CannonBalling: the barrel ending builds on the dying one that
// ChooseAnimation sets just before it in the same frame.
void AnimationControllerScript::SetPlayerAnimationToCannonBalling() {
    Set(myRunningState, false);
    Set(myJumpingState, false);
    Set(mySlidingState, false);
    Set(myDyingState, true);
    Set(myWinningState, false);
    Set(myStartingState, false);
    Set(myCannonBallingState, true);
}

// Used for the first leg, unless that leg already leads to the goal or to the last point.
void AnimationControllerScript::SetPlayerAnimationToStarting() {
    Set(myRunningState, false);
    Set(myJumpingState, false);
    Set(mySlidingState, false);
    Set(myDyingState, false);
    Set(myWinningState, false);
    Set(myStartingState, true);
    Set(myCannonBallingState, false);
}

void AnimationControllerScript::ShowLoseScreen() {
    if (GameManagerScript* gm = GameManagerScript::Instance.Get()) gm->ShowLoseScreen();
}

}  // namespace ember
