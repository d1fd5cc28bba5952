/*
 * Checks the animation controller by calling its operations and reading back the animator's bools
 * as a string of digits. The first test walks a table: each case gets its own world and a runner
 * from the content template, runs one frame, applies its operations in order and compares the
 * resulting digits. The second builds a bare runner by hand, with its one Animator on an inactive
 * child, and shows that the controller's calls still return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/animation_controller_script.h"
#include "platform/animator.h"
#include "platform/content.h"
#include "platform/world.h"

using namespace ember;

namespace {

using Op = void (AnimationControllerScript::*)();
// The order here fixes which digit stands for which bool, so the expected strings in the cases
// must change with it.
const char* const kParams[] = {"Running", "Jumping",  "Sliding",      "Dying",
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
        // Run in order on one controller, so the expected digits include whatever earlier
        // operations left set: sliding gives "0010000", and jumping after it gives "0110000", not
        // "0100000".
        std::vector<Op> ops;
        const char* expect;  // Running Jumping Sliding Dying Winning Starting CannonBalling
    } cases[] = {
        {"running", {&AnimationControllerScript::SetPlayerAnimationToRunning}, "1000000"},
        {"sliding", {&AnimationControllerScript::SetPlayerAnimationToSliding}, "0010000"},
        {"starting", {&AnimationControllerScript::SetPlayerAnimationToStarting}, "0000010"},
        {"cannon-balling",
         {&AnimationControllerScript::SetPlayerAnimationToCannonBalling},
         "0001001"},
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
        // A fresh world for each case keeps bools set by one case out of the next.
        World world(EMBERPATH_SOURCE_DIR "/content");
        Template t;
        std::string err;
        ASSERT_TRUE(world.Content().GetTemplate("runner", t, err)) << err;
        Node* runner = world.Instantiate(t);
        auto* control = runner->GetBehaviour<AnimationControllerScript>();
        // One frame has to run before myAnimator is read below.
        world.Step(1 / 60.f);
        Animator* animator = control->myAnimator.Get();
        ASSERT_EQ(animator, runner->GetBehaviour<Animator>());
        // No frame is stepped between the calls or before the check, so the digits show what the
        // calls themselves set.
        for (Op op : c.ops) (control->*op)();
        EXPECT_EQ(Pattern(*animator), c.expect) << c.name;
    }
}

TEST(AnimationControllerScript, FindsTheFirstAnimatorBelowItAndWithoutOneIsHarmless) {
    World world("/nonexistent");
    Node* runner = world.CreateNode("Runner");
    Node* hidden = runner->AddChild("Hidden");
    hidden->SetActive(false);
    hidden->AddBehaviour<Animator>();  // inactive descendants are not searched
    auto* control = runner->AddBehaviour<AnimationControllerScript>();
    world.Step(1 / 60.f);
    EXPECT_FALSE(control->myAnimator);
    control->SetPlayerAnimationToCannonBalling();
    control->ShowLoseScreen();  // no game manager either
    // Getting this far is the check: a crash in either call above would end the test program
    // first.
    SUCCEED();
}
