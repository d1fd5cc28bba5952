// The tour that opens a level: start view, pan to the goal, wait, pan back, touch control on.
#include "camera/camera_start_pan.h"

#include <gtest/gtest.h>

#include "control/touch_input_handler.h"
#include "fire/goal_object.h"
#include "fire/start_object_script.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/world.h"

using namespace ember;

namespace {

constexpr float kDt = 1 / 60.f;

// The camera looks at the origin from (0, 6, -4): the view's centre is 4 units north of it.
struct PanFixture : ::testing::Test {
    World world{EMBERPATH_SOURCE_DIR "/content"};
    Node* cameraNode = nullptr;
    CameraStartPan* pan = nullptr;
    TouchInputHandler* touch = nullptr;
    const Vec3 placed{0, 6, -4};

    void Build(Vec3 startAt, Vec3 goalAt) {
        Node* floor = world.CreateNode("Floor");
        auto* box = floor->AddBehaviour<BoxCollider>();
        box->center = {0, -0.5f, 0};
        box->size = {40, 1, 40};
        world.CreateNode("Start")->AddBehaviour<StartObject_Script>()->GetNode().SetPosition(
            startAt);
        world.CreateNode("Goal")->AddBehaviour<GoalObject>()->GetNode().SetPosition(goalAt);
        Node* rig = world.CreateNode("Camera Rig");
        cameraNode = rig->AddChild("Main Camera");
        cameraNode->SetPosition(placed);
        cameraNode->LookAt({0, 0, 0});
        cameraNode->AddBehaviour<Camera>();
        touch = rig->AddBehaviour<TouchInputHandler>();
        touch->SetEnabled(false);  // as the levels set it: off until the tour ends
        pan = rig->AddBehaviour<CameraStartPan>();
        world.Step(kDt);
    }
    Vec3 ViewOf(Vec3 p) const { return {p.x, 6, p.z - 4}; }
};

}  // namespace

TEST_F(PanFixture, ToursFromTheStartToTheGoalAndBackToWhereTheLevelPlacedTheCamera) {
    const Vec3 startAt{-2, 1, 0}, goalAt{3, 1, 2};
    Build(startAt, goalAt);
    EXPECT_TRUE(SamePosition(cameraNode->Position(), ViewOf(startAt)));

    double firstAtGoal = -1, backSwitch = -1;
    int maxPending = 0;
    for (int i = 0; i < 60 * 15 && !pan->isDone; ++i) {
        world.Step(kDt);
        double t = world.GetTime().time;
        if (pan->myMovePhase == 1 && firstAtGoal < 0 &&
            Distance(cameraNode->Position(), ViewOf(goalAt)) < 0.05f)
            firstAtGoal = t;
        if (pan->myMovePhase == 2 && backSwitch < 0) backSwitch = t;
        if (firstAtGoal >= 0 && backSwitch < 0)
            maxPending = std::max(maxPending, static_cast<int>(world.PendingRoutineCount()));
        EXPECT_FLOAT_EQ(cameraNode->Position().y, 6);
        EXPECT_EQ(touch->IsEnabled(), pan->isDone);
    }
    ASSERT_TRUE(pan->isDone);
    ASSERT_GT(firstAtGoal, 1.0);  // not before the start view's second
    EXPECT_NEAR(backSwitch - firstAtGoal, 1.0, 2.5 * kDt);
    EXPECT_EQ(maxPending, 1);  // one wait at the goal, not one per frame
    EXPECT_LT(Distance(cameraNode->Position(), placed), 0.05f);
    EXPECT_EQ(pan->myMovePhase, 0);
    EXPECT_TRUE(touch->IsEnabled());

    Vec3 rest = cameraNode->Position();  // afterwards the camera is left alone
    for (int i = 0; i < 60; ++i) world.Step(kDt);
    EXPECT_TRUE(SamePosition(cameraNode->Position(), rest));
}

TEST_F(PanFixture, AGoalViewEqualToTheStartViewWaitsAtOnce) {
    Build({1, 1, 1}, {1, 1, 1});
    int frames = 0;
    while (pan->myMovePhase == 0 && frames < 120) {
        world.Step(kDt);
        ++frames;
    }
    EXPECT_NEAR(frames * kDt, 1.0f, 1.5f * kDt);  // the start view's second
    EXPECT_EQ(pan->myLerp, 0);  // arrived already: no pan, the goal wait has begun
    int waited = 0;
    while (pan->myMovePhase == 1 && waited < 120) {
        world.Step(kDt);
        ++waited;
    }
    EXPECT_EQ(pan->myMovePhase, 2);
    EXPECT_NEAR(waited * kDt, 1.0f, 1.5f * kDt);
}

// With no game time passing the waits never end and the blend does not grow (a pan under way
// still closes the fraction it had reached, and may arrive).
TEST_F(PanFixture, AZeroFrameTimeHoldsTheWaitsAndTheBlend) {
    Build({-2, 1, 0}, {3, 1, 2});
    Vec3 startView = cameraNode->Position();
    for (int i = 0; i < 600; ++i) world.Step(0);
    EXPECT_EQ(pan->myMovePhase, 0);
    EXPECT_TRUE(SamePosition(cameraNode->Position(), startView));
    for (int i = 0; i < 90; ++i) world.Step(kDt);  // into the pan
    ASSERT_EQ(pan->myMovePhase, 1);
    float blend = pan->myLerp;
    for (int i = 0; i < 600; ++i) world.Step(0);
    EXPECT_LE(pan->myLerp, blend);
    EXPECT_EQ(pan->myMovePhase, 1);  // the wait at the goal never ends
}
