/*
 * Builds the runner from its content template in a real world and checks its parts, its animation
 * states and how a held clip behaves. The fixture steps the world once after creating the runner,
 * then takes the animator from the animation script, so each test starts with both at hand. Tests
 * set a pattern through that script, step the world at 60 frames a second and read the resulting
 * state back from the animator.
 */
#include <gtest/gtest.h>

#include <string>

#include "character/animation_controller_script.h"
#include "character/character_move_script.h"
#include "platform/animator.h"
#include "platform/content.h"
#include "platform/render.h"
#include "platform/world.h"

using namespace ember;

namespace {

constexpr float kDt = 1 / 60.f;

struct RunnerFixture : ::testing::Test {
    World world{EMBERPATH_SOURCE_DIR "/content"};
    Node* runner = nullptr;
    AnimationControllerScript* control = nullptr;
    Animator* animator = nullptr;

    void SetUp() override {
        Template t;
        std::string err;
        ASSERT_TRUE(world.Content().GetTemplate("runner", t, err)) << err;
        runner = world.Instantiate(t, {0, 1.35f, 0}, Quat::Identity());
        ASSERT_NE(runner, nullptr);
        world.Step(kDt);
        control = runner->GetBehaviour<AnimationControllerScript>();
        ASSERT_NE(control, nullptr);
        animator = control->myAnimator.Get();
        ASSERT_NE(animator, nullptr);
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) world.Step(kDt);
    }
};

}  // namespace

TEST_F(RunnerFixture, IsBuiltFromTheRunnerMeshesWithItsFireSmokeAndBody) {
    auto* move = runner->GetBehaviour<CharacterMoveScript>();
    ASSERT_NE(move, nullptr);
    EXPECT_GT(move->mySpeed, 0);
    ASSERT_TRUE(move->myMesh && move->myFire && move->mySmoke);
    EXPECT_FALSE(move->mySmoke->ActiveSelf());  // hidden until a lost run
    int meshes = 0;
    for (auto* r : runner->GetBehavioursInChildren<MeshRenderer>(true)) {
        // A search from the right that starts at position 0 can match only at the very beginning,
        // so a result of 0 means the name starts with runner_.
        EXPECT_EQ(r->mesh.rfind("runner_", 0), 0u) << r->mesh;
        ++meshes;
    }
    EXPECT_EQ(meshes, 6);  // torso, head, two arms, two legs
    EXPECT_TRUE(world.Log().Lines().empty());
}

// Each pattern of the seven parameters shows its own state, whatever came before.
TEST_F(RunnerFixture, EveryParameterPatternLeadsToItsState) {
    using Op = void (AnimationControllerScript::*)();
    struct Case {
        Op op;
        const char* state;
    } cases[] = {
        {&AnimationControllerScript::SetPlayerAnimationToStarting, "Starting"},
        {&AnimationControllerScript::SetPlayerAnimationToRunning, "Running"},
        {&AnimationControllerScript::SetPlayerAnimationToSliding, "Sliding"},
        {&AnimationControllerScript::SetPlayerAnimationToJumping, "Jumping"},  // sliding still on
        {&AnimationControllerScript::SetPlayerAnimationToWinning, "Winning"},
        {&AnimationControllerScript::SetPlayerAnimationToIdle, "Idle"},
        {&AnimationControllerScript::SetPlayerAnimationToSliding, "Sliding"},
        {&AnimationControllerScript::SetPlayerAnimationToDying, "Dying"},  // sliding still on
        {&AnimationControllerScript::SetPlayerAnimationToCannonBalling, "CannonBalling"},
        {&AnimationControllerScript::SetPlayerAnimationToIdle, "Idle"},
    };
    AnimationControllerScript* ctl = control;
    Animator* anim = animator;
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    // The cases share one world and run in order, so each starts from the parameters the one
    // before left set. Reordering them would lose the two rows that change state while sliding is
    // still on.
    for (const Case& c : cases) {
        (ctl->*c.op)();
        // Six frames, 0.1 s, give the animator time to reach the new state before it is read.
        for (int i = 0; i < 6; ++i) world.Step(kDt);
        EXPECT_EQ(anim->CurrentStateName(), c.state);
    }
    EXPECT_TRUE(world.Log().Lines().empty());
}

// Re-asserting the same pattern every frame (as the run does) must not restart the clip.
TEST_F(RunnerFixture, AHeldPatternPlaysOnAndTheFallTipsTheRunnerOver) {
    // One second, with the pattern set again before each frame. If that restarted the clip, its
    // normalized time would stay near 0 and fail the check for more than 0.5.
    for (int i = 0; i < 60; ++i) {
        control->SetPlayerAnimationToDying();
        world.Step(kDt);
    }
    EXPECT_EQ(animator->CurrentStateName(), "Dying");
    EXPECT_GT(animator->GetCurrentNormalizedTime(), 0.5f);
    Node* spin = runner->FindPath("Body/Pose/Spin");
    ASSERT_NE(spin, nullptr);
    // Lying on its front: the body's up axis is close to horizontal.
    EXPECT_LT((spin->Rotation() * Vec3{0, 1, 0}).y, 0.3f);
}
