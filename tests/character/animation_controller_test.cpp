#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/animation_controller_script.h"
#include "platform/animator.h"
#include "platform/world.h"

using namespace ember;

namespace {

using Op = void (AnimationControllerScript::*)();
const char* const kParams[] = {"Running", "Jumping", "Sliding", "Dying",
                               "Winning", "Starting", "CannonBalling"};

std::string Pattern(const Animator& a) {
    std::string s;
    for (const char* p : kParams) s += a.GetBool(p) ? '1' : '0';
    return s;
}

}  // namespace

TEST(AnimationControllerScript, EachOperationSetsItsPatternAndLeavesSlidingWhereItSays) {
    struct Case {
        const char* name;
        std::vector<Op> ops;
        const char* expect;  // Running Jumping Sliding Dying Winning Starting CannonBalling
    } cases[] = {
        {"running", {&AnimationControllerScript::SetPlayerAnimationToRunning}, "1000000"},
        {"sliding", {&AnimationControllerScript::SetPlayerAnimationToSliding}, "0010000"},
        {"starting", {&AnimationControllerScript::SetPlayerAnimationToStarting}, "0000010"},
        {"cannon-balling", {&AnimationControllerScript::SetPlayerAnimationToCannonBalling}, "0001001"},
        {"slide then jump keeps sliding",
         {&AnimationControllerScript::SetPlayerAnimationToSliding,
          &AnimationControllerScript::SetPlayerAnimationToJumping},
         "0110000"},
        {"slide then die keeps sliding",
         {&AnimationControllerScript::SetPlayerAnimationToSliding,
          &AnimationControllerScript::SetPlayerAnimationToDying},
         "0011000"},
        {"slide then win keeps sliding",
         {&AnimationControllerScript::SetPlayerAnimationToSliding,
          &AnimationControllerScript::SetPlayerAnimationToWinning},
         "0010100"},
        {"jump with sliding then run clears it",
         {&AnimationControllerScript::SetPlayerAnimationToSliding,
          &AnimationControllerScript::SetPlayerAnimationToJumping,
          &AnimationControllerScript::SetPlayerAnimationToRunning},
         "1000000"},
        {"dying then cannon-balling",
         {&AnimationControllerScript::SetPlayerAnimationToDying,
          &AnimationControllerScript::SetPlayerAnimationToCannonBalling},
         "0001001"},
        {"idle after anything",
         {&AnimationControllerScript::SetPlayerAnimationToSliding,
          &AnimationControllerScript::SetPlayerAnimationToCannonBalling,
          &AnimationControllerScript::SetPlayerAnimationToWinning,
          &AnimationControllerScript::SetPlayerAnimationToIdle},
         "0000000"},
    };
    for (const Case& c : cases) {
        World world("/nonexistent");
        Node* runner = world.CreateNode("Runner");
        Node* body = runner->AddChild("Body");
        auto* animator = body->AddBehaviour<Animator>();  // found below the runner's node
        auto* control = runner->AddBehaviour<AnimationControllerScript>();
        world.Step(1 / 60.f);
        ASSERT_EQ(control->myAnimator.Get(), animator);
        for (Op op : c.ops) (control->*op)();
        EXPECT_EQ(Pattern(*animator), c.expect) << c.name;
    }
}

TEST(AnimationControllerScript, WithoutAnAnimatorEveryOperationIsHarmless) {
    World world("/nonexistent");
    Node* runner = world.CreateNode("Runner");
    auto* control = runner->AddBehaviour<AnimationControllerScript>();
    world.Step(1 / 60.f);
    EXPECT_FALSE(control->myAnimator);
    control->SetPlayerAnimationToCannonBalling();
    control->ShowLoseScreen();  // no game manager either
    SUCCEED();
}
