#include <gtest/gtest.h>

#include "camera/camera_follow_script.h"
#include "character/character_move_script.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/world.h"

using namespace ember;

namespace {

constexpr float kDt = 1 / 60.f;

// A floor with its top at y 0, a rig whose first child is the main camera looking at the origin
// from (0, 6, -4), and a runner.
struct FollowFixture : ::testing::Test {
    World world{"/nonexistent"};
    Node* cameraNode = nullptr;
    Camera* camera = nullptr;
    CameraFollowScript* follow = nullptr;
    Node* runner = nullptr;

    void SetUp() override {
        Node* floor = world.CreateNode("Floor");
        auto* box = floor->AddBehaviour<BoxCollider>();
        box->center = {0, -0.5f, 0};
        box->size = {40, 1, 40};
        Node* rig = world.CreateNode("Camera Rig");
        cameraNode = rig->AddChild("Main Camera");
        cameraNode->SetPosition({0, 6, -4});
        cameraNode->LookAt({0, 0, 0});
        camera = cameraNode->AddBehaviour<Camera>();
        camera->fieldOfView = 50;
        follow = rig->AddBehaviour<CameraFollowScript>();
        follow->myCameraFollowFoV = 40;
        runner = world.CreateNode("Runner");
        runner->AddBehaviour<CharacterMoveScript>();
        runner->SetPosition({2, 1, 3});
        world.Step(kDt);  // first-frame steps
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) world.Step(kDt);
    }
    Vec3 Spot() const {
        Vec3 r = runner->Position();
        return {r.x, 6, r.z - 4};
    }
};

}  // namespace

TEST_F(FollowFixture, MeasuresTheCentreOfTheView) {
    EXPECT_NEAR(follow->myMiddleOfScreen.x, 0, 1e-4);
    EXPECT_NEAR(follow->myMiddleOfScreen.z, 0, 1e-4);
    EXPECT_NEAR(follow->myOffset.z, 4, 1e-4);
    EXPECT_FLOAT_EQ(follow->myStartFoV, 50);
}

TEST_F(FollowFixture, FollowAcceleratesSettlesOnTheRunnerAndKeepsTheHeight) {
    follow->FollowCharacter(true);
    world.Step(kDt);  // the blend starts at 0: nothing moves in the first frame
    EXPECT_TRUE(SamePosition(cameraNode->Position(), {0, 6, -4}));
    Run(0.1f);  // partway, slow at first
    Vec3 p = cameraNode->Position();
    EXPECT_GT(p.x, 0.01f);
    EXPECT_LT(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.y, 6);
    EXPECT_LT(camera->fieldOfView, 50);
    EXPECT_GT(camera->fieldOfView, 45);
    EXPECT_FALSE(follow->myIsInPosition);
    Run(1.2f);  // the blend has passed 1 long since
    EXPECT_TRUE(follow->myIsInPosition);
    EXPECT_TRUE(SamePosition(cameraNode->Position(), Spot()));
    // Once on the spot the field of view is left where the approach took it.
    EXPECT_NEAR(camera->fieldOfView, 40, 0.5f);

    runner->SetPosition({-1, 2, 0});  // settled: the camera sits on the spot every frame
    world.Step(kDt);
    EXPECT_TRUE(SamePosition(cameraNode->Position(), Spot()));
    EXPECT_FLOAT_EQ(cameraNode->Position().y, 6);
}

TEST_F(FollowFixture, ResetLeavesTheCameraAndEasesTheFieldOfViewBack) {
    follow->FollowCharacter(true);
    Run(0.5f);
    Vec3 where = cameraNode->Position();
    float fovAtReset = camera->fieldOfView;
    follow->FollowCharacter(false);
    follow->ResetCamera(true);
    world.Step(kDt);
    EXPECT_TRUE(SamePosition(cameraNode->Position(), where));
    EXPECT_FLOAT_EQ(camera->fieldOfView, fovAtReset);  // blends from the value at the call
    Run(0.75f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50);
    EXPECT_TRUE(follow->myIsResettingCamera);
    Run(0.75f);
    EXPECT_FALSE(follow->myIsResettingCamera);
    EXPECT_TRUE(SamePosition(cameraNode->Position(), where));
}

TEST_F(FollowFixture, ASecondFollowJumpsOntoTheRunnerOnceSettled) {
    follow->FollowCharacter(true);
    Run(2);
    ASSERT_TRUE(follow->myIsInPosition);
    follow->ResetCamera(true);
    Run(2);
    runner->SetPosition({-3, 1, -2});
    follow->FollowCharacter(true);
    world.Step(kDt);
    EXPECT_TRUE(SamePosition(cameraNode->Position(), Spot()));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50);  // the field of view still blends from t = 0
}

TEST_F(FollowFixture, FollowDuringAResetStopsItAndBlendsFromTheCurrentValue) {
    follow->FollowCharacter(true);
    Run(1);
    follow->ResetCamera(true);
    Run(0.3f);
    float midway = camera->fieldOfView;
    ASSERT_GT(midway, 40);
    ASSERT_LT(midway, 50);
    follow->FollowCharacter(true);
    EXPECT_FALSE(follow->myIsResettingCamera);
    EXPECT_FLOAT_EQ(follow->myCurrentCameraFollowFoV, midway);
    for (int i = 0; i < 45; ++i) {  // a running runner keeps the camera off its spot
        runner->Translate({0.05f, 0, 0});
        world.Step(kDt);
    }
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
}

TEST(CameraFollowScript, WithNothingUnderTheViewTheOffsetIsMeasuredFromTheOrigin) {
    World world("/nonexistent");
    Node* rig = world.CreateNode("Camera Rig");
    Node* cam = rig->AddChild("Main Camera");
    cam->SetPosition({1, 5, -2});
    cam->AddBehaviour<Camera>();
    auto* follow = rig->AddBehaviour<CameraFollowScript>();
    world.Step(kDt);
    EXPECT_TRUE(SamePosition(follow->myOffset, {-1, -5, 2}));
}

// A stop eases the camera back to where the player arranged the board, in step with the field
// of view; a win (a reset without the return) leaves the camera on the runner.
TEST_F(FollowFixture, AStopEasesBackToTheArrangingViewAndAWinStaysOnTheRunner) {
    const Vec3 arranging = cameraNode->Position();
    for (bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "stop" : "win");
        cameraNode->SetPosition(arranging);
        follow->RememberArrangingView();
        follow->FollowCharacter(true);
        Run(2);
        const Vec3 followed = cameraNode->Position();
        ASSERT_GT(Distance(followed, arranging), 1.0f);
        follow->ResetCamera(true);
        if (stop) follow->ReturnToArrangingView();
        Run(0.35f);
        if (stop) {
            // Under way: neither end yet, and the height is kept.
            EXPECT_GT(Distance(cameraNode->Position(), arranging), 0.1f);
            EXPECT_GT(Distance(cameraNode->Position(), followed), 0.1f);
            EXPECT_NEAR(cameraNode->Position().y, arranging.y, 1e-4);
        }
        Run(1.2f);
        EXPECT_FALSE(follow->myIsResettingCamera);
        EXPECT_FLOAT_EQ(camera->fieldOfView, 50);
        EXPECT_LT(Distance(cameraNode->Position(), stop ? arranging : followed), 1e-4f);
    }
}
