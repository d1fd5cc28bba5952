// Turns the runner's situation into the seven boolean parameters of its animation state
// machine, and relays the dying clip's event to the lose screen.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/animator.h"
#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace ember {

class AnimationControllerScript : public Behaviour {
public:
    Ref<Animator> myAnimator;  // replaced at the first frame by the first one on or below the node

    // The parameter names are fixed: the runner's controller asset defines exactly these.
    const std::string myRunningState = "Running";
    const std::string myJumpingState = "Jumping";
    const std::string myDyingState = "Dying";
    const std::string myWinningState = "Winning";
    const std::string mySlidingState = "Sliding";
    const std::string myStartingState = "Starting";
    const std::string myCannonBallingState = "CannonBalling";

    void FirstFrame() override;

    void SetPlayerAnimationToRunning();
    void SetPlayerAnimationToSliding();
    // Jumping, dying and winning leave "Sliding" as it was.
    void SetPlayerAnimationToJumping();
    void SetPlayerAnimationToDying();
    void SetPlayerAnimationToWinning();
    void SetPlayerAnimationToIdle();
    void SetPlayerAnimationToCannonBalling();
    void SetPlayerAnimationToStarting();
    // Called by name from the dying clips: the only way the lose screen is shown.
    void ShowLoseScreen();

    static void Describe(Kind<AnimationControllerScript>& k);

private:
    void Set(const std::string& parameter, bool value);
    // Raises the parameters in `aOn` and lowers the others, in one fixed order; without
    // `aSetsSliding` "Sliding" is left as it was.
    void SetOnly(std::initializer_list<const std::string*> aOn, bool aSetsSliding);
};

}  // namespace ember
