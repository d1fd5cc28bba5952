#include <gtest/gtest.h>

#include "platform/node.h"
#include "platform/render.h"
#include "platform/world.h"
#include "presentation/background_color_script.h"
#include "presentation/skybox_light_changer.h"

using namespace ember;

namespace {

constexpr float kFrame = 0.1f;

bool SameColor(Rgba a, Rgba b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f &&
           std::abs(a.b - b.b) < 1e-4f && std::abs(a.a - b.a) < 1e-4f;
}

// A level's background under its sky light changer, and the light it drives.
class BackgroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        Node* root = world.CreateNode("Room");
        sky = root->AddBehaviour<SkyboxLightChanger>();
        Node* bg = root->AddChild("BackgroundPrefab");
        bg->SetLocalScale({2, 1, 2});
        mesh = bg->AddBehaviour<MeshRenderer>();
        mesh->mesh = "background";
        mesh->GetMaterial().color = kStart;  // its copy exists from the renderer's wake
        background = bg->AddBehaviour<BackgroundColorScript>();
        background->color1 = {1, 0, 0, 1};
        background->color2 = {0, 0, 1, 1};
        background->cameraColor = {0.2f, 0.2f, 0.2f, 1};
        background->minSize = 3;
        background->maxSize = 3;
        light = world.CreateNode("Directional Light")->AddBehaviour<Light>();
        light->color = kLightStart;
    }
    Rgba Shown() const { return mesh->GetMaterial().color; }

    const Rgba kStart{0.3f, 0.3f, 0.6f, 1};
    const Rgba kLightStart{1, 0.9f, 0.8f, 1};
    World world{"/nonexistent"};
    SkyboxLightChanger* sky = nullptr;
    MeshRenderer* mesh = nullptr;
    BackgroundColorScript* background = nullptr;
    Light* light = nullptr;
};

TEST_F(BackgroundTest, FirstPulseStepShowsTheStartColourWithoutAdvancing) {
    // The first pulse step draws the first speed; until then the speed reads 0.
    int frames = 0;
    while (background->myRandomLerp == 0 && frames < 100) {
        world.Step(kFrame);
        ++frames;
    }
    EXPECT_NEAR(frames * kFrame, 3.0f, kFrame + 1e-4f);  // after the 3 s pause
    EXPECT_TRUE(SameColor(Shown(), kStart));
    EXPECT_EQ(background->myColorLerp, 0);
    float speed = background->myRandomLerp;
    EXPECT_GE(speed, 0.1f);
    EXPECT_LE(speed, 2.0f);
    world.Step(kFrame);  // the second step advances by the speed just drawn
    EXPECT_NEAR(background->myColorLerp, kFrame * speed, 1e-5);
}

TEST_F(BackgroundTest, EqualSizesSettleXAndZAndDriftYTowardsZero) {
    for (int i = 0; i < 25; ++i) world.Step(kFrame);  // one 2 s drift and a little more
    Vec3 s = background->GetNode().LocalScale();
    EXPECT_NEAR(s.x, 3, 0.35f);
    EXPECT_NEAR(s.z, 3, 0.35f);
    for (int i = 0; i < 40; ++i) world.Step(kFrame);
    s = background->GetNode().LocalScale();
    EXPECT_NEAR(s.x, 3, 1e-3);
    EXPECT_NEAR(s.z, 3, 1e-3);
    EXPECT_LT(s.y, 0.5f);
}

TEST_F(BackgroundTest, StaticShowsTheCameraColourAndFreezesScaleAndPause) {
    world.Step(kFrame);
    world.Step(kFrame);
    background->SetStatic(true);
    Vec3 scale = background->GetNode().LocalScale();
    float pause = background->myCurrentTimeBetweenPulses;
    for (int i = 0; i < 50; ++i) world.Step(kFrame);
    EXPECT_TRUE(SameColor(Shown(), background->cameraColor));
    EXPECT_TRUE(SamePosition(background->GetNode().LocalScale(), scale));
    EXPECT_FLOAT_EQ(background->myCurrentTimeBetweenPulses, pause);

    // A run started now fades the light to the camera colour.
    sky->SetGameStarted(true);
    for (int i = 0; i < 12; ++i) world.Step(kFrame);
    EXPECT_TRUE(SameColor(light->color, background->cameraColor));
}

TEST_F(BackgroundTest, SkyLightKeepsItsColourUntilARunThenFadesInOneSecondAndFollows) {
    for (int i = 0; i < 20; ++i) world.Step(kFrame);
    EXPECT_TRUE(SameColor(light->color, kLightStart));

    sky->SetGameStarted(true);
    background->SetStatic(true);  // a known target colour for the fade
    Rgba target = background->cameraColor;
    world.Step(kFrame);  // fade at 0
    EXPECT_TRUE(SameColor(light->color, kLightStart));
    for (int i = 0; i < 5; ++i) world.Step(kFrame);  // fade at 0.5
    EXPECT_TRUE(SameColor(light->color, Lerp(kLightStart, target, 0.5f)));
    for (int i = 0; i < 5; ++i) world.Step(kFrame);
    EXPECT_TRUE(sky->myIsGameStarted);

    // From now on it follows, also through a second run: no second fade.
    sky->SetGameStarted(true);
    background->cameraColor = {0.9f, 0.1f, 0.4f, 1};
    world.Step(kFrame);
    world.Step(kFrame);  // the two may run in either order within a frame
    EXPECT_TRUE(SameColor(light->color, background->cameraColor));
}

}  // namespace
