/*
 * Translates requests for a character pose into bool writes on an Animator. The public setters
 * differ only in the names and the sliding flag they hand to SetOnly, which walks the parameters
 * and sends the values through Set. FirstFrame looks the animator up, and while the reference is
 * empty the writes are dropped silently. ShowLoseScreen runs the other way, from a registered
 * operation out to GameRun.
 */
#include "character/animation_controller_script.h"

#include <algorithm>

#include "board/game_run.h"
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
    k.Operation("ShowLoseScreen", &AnimationControllerScript::ShowLoseScreen);
}
EMBER_REGISTER_KIND(AnimationControllerScript);

void AnimationControllerScript::FirstFrame() {
    // Overwrites whatever was loaded into the registered field, so the animator found under this
    // node wins.
    myAnimator = GetNode().GetBehaviourInChildren<Animator>();
}

void AnimationControllerScript::Set(const std::string& parameter, bool value) {
    if (Animator* a = myAnimator.Get()) a->SetBool(parameter, value);
}

void AnimationControllerScript::SetOnly(std::initializer_list<const std::string*> aOn,
                                        bool aSetsSliding) {
    auto on = [&](const std::string& parameter) {
        // Matches by address, not by text. Callers must pass pointers to this object's own
        // members; a separate string holding "Running" would match nothing, and the parameter
        // would be lowered.
        return std::find(aOn.begin(), aOn.end(), &parameter) != aOn.end();
    };
    for (const std::string* parameter :
         {&myRunningState, &myJumpingState, &mySlidingState, &myDyingState, &myWinningState,
          &myStartingState, &myCannonBallingState}) {
        // Skipping the write keeps the old value: a jump requested while Sliding is true ends with
        // Jumping and Sliding both true and the other five false.
        if (parameter == &mySlidingState && !aSetsSliding) continue;
        Set(*parameter, on(*parameter));
    }
}

void AnimationControllerScript::SetPlayerAnimationToRunning() { SetOnly({&myRunningState}, true); }
void AnimationControllerScript::SetPlayerAnimationToSliding() { SetOnly({&mySlidingState}, true); }
void AnimationControllerScript::SetPlayerAnimationToJumping() { SetOnly({&myJumpingState}, false); }
void AnimationControllerScript::SetPlayerAnimationToDying() { SetOnly({&myDyingState}, false); }
void AnimationControllerScript::SetPlayerAnimationToWinning() { SetOnly({&myWinningState}, false); }
// With an empty list nothing matches, so all seven parameters are lowered.
void AnimationControllerScript::SetPlayerAnimationToIdle() { SetOnly({}, true); }
void AnimationControllerScript::SetPlayerAnimationToCannonBalling() {
    // Raises two parameters at once, so Dying is true during a cannonball as well as in a plain
    // death.
    SetOnly({&myDyingState, &myCannonBallingState}, true);
}
void AnimationControllerScript::SetPlayerAnimationToStarting() {
    SetOnly({&myStartingState}, true);
}

void AnimationControllerScript::ShowLoseScreen() {
    // Does nothing in a world without a GameRun.
    if (GameRun* gm = GameRun::Of(GetWorld())) gm->ShowLoseScreen();
}

}  // namespace ember
