#include <gtest/gtest.h>

#include "flow/tutorial_script.h"
#include "flow_content.h"
#include "platform/animator.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/world.h"

using namespace ember;
using ember::testing_flow::FlowContent;

namespace {

constexpr float kFrame = 0.05f;

// The tutorial made in code: four spot lights, seven panels, the prompt and the table, whose
// resting state loops every second. Its slide lasts longer than the 2 s after it starts at which
// the table routine marks the step done, so that no tap reaches step 3 before that: an early mark
// would cut step 3's cross-fade short.
class TutorialTest : public ::testing::Test {
protected:
    TutorialTest() : content({"MainMenu", "Tutorial", "Level01_4x4Easy"}) {
        world = std::make_unique<World>(content.Dir());
        world->SetWaitForLoads(true);
        std::string err;
        EXPECT_TRUE(world->LoadScene("Tutorial", err)) << err;
    }
    void Build(float spot0 = 0) {
        Node* root = world->CreateNode("Tutorial");
        auto* t = root->AddBehaviour<TutorialScript>();
        for (int i = 0; i < 4; ++i) {
            Light* l = root->AddChild("Spot " + std::to_string(i))->AddBehaviour<Light>();
            l->type = LightType::Spot;
            l->intensity = i == 0 ? spot0 : 0;
            lights.push_back(l);
            t->mySpotLights.push_back(l);
        }
        for (int i = 0; i < 7; ++i) {
            Node* panel = root->AddChild("Text " + std::to_string(i));
            panel->SetActive(i == 0);
            t->myTutorialText.push_back(panel);
        }
        Node* table = root->AddChild("Table Rig");
        table->AddChild("Table");
        auto* anim = table->AddBehaviour<Animator>();
        auto asset = std::make_shared<AnimatorController>();
        std::string err;
        EXPECT_TRUE(ParseAnimatorText(R"({
          "defaultState": "Idle",
          "states": [{"name": "Idle", "loop": true, "clip": {"length": 1}},
                     {"name": "TableSlideAnimator", "clip": {"length": 2.2}}]})",
                                      "table.anim", *asset, err))
            << err;
        anim->SetController(asset);
        t->myTableSlideAnimation = anim;
        t->myContinueText = root->AddChild("Continue");
        tutorial = t;
        world->Step(kFrame);
    }
    void Run(float seconds) {
        for (float s = 0; s < seconds - 1e-4f; s += kFrame) world->Step(kFrame);
    }
    void Hold(bool held) {
        world->Input().mouseHeld = held;
        world->Step(kFrame);
    }
    void Tap() {
        Hold(true);
        Hold(false);
    }
    int ShownPanel() const {
        int shown = -1;
        for (size_t i = 0; i < tutorial->myTutorialText.size(); ++i)
            if (tutorial->myTutorialText[i]->ActiveSelf()) shown = static_cast<int>(i);
        return shown;
    }
    // Taps until the step is done and advances (at most a few seconds of waiting).
    void TapThrough() {
        int step = tutorial->myCurrentStep;
        for (int i = 0; i < 200 && tutorial->myCurrentStep == step; ++i) {
            if (tutorial->myIsStepDone) {
                Tap();
            } else {
                world->Step(kFrame);
            }
        }
    }

    FlowContent content;
    std::unique_ptr<World> world;
    std::vector<Light*> lights;
    TutorialScript* tutorial = nullptr;
};

TEST_F(TutorialTest, TappingThroughShowsEveryPanelAndEndsInTheFirstLevel) {
    Build();
    Run(1);
    EXPECT_FALSE(tutorial->myIsStepDone);
    Tap();  // too early: nothing happens
    EXPECT_EQ(tutorial->myCurrentStep, 0);
    Run(1.2f);
    EXPECT_TRUE(tutorial->myIsStepDone);
    EXPECT_FLOAT_EQ(lights[0]->intensity, 30);
    EXPECT_TRUE(tutorial->myContinueText->ActiveSelf());

    for (int step = 1; step <= 3; ++step) {
        TapThrough();
        EXPECT_EQ(tutorial->myCurrentStep, step);
        EXPECT_EQ(ShownPanel(), step);
        Run(2.2f);
        EXPECT_FLOAT_EQ(lights[step]->intensity, 30) << step;
        EXPECT_FLOAT_EQ(lights[step - 1]->intensity, 0) << step;
    }
    for (int step = 4; step <= 6; ++step) {
        TapThrough();
        EXPECT_EQ(ShownPanel(), step);
    }
    // Step 6 turns into 7 at its end, without a new panel.
    EXPECT_EQ(tutorial->myCurrentStep, 7);
    EXPECT_EQ(ShownPanel(), 6);
    EXPECT_EQ(world->Prefs().GetInt("HasPlayedTutorial"), 0);
    world->Step(kFrame);  // released: step 7 is done
    // The tap enters step 8: the mark is written and the first level replaces the tutorial at
    // the end of that very frame (loads finish at once here).
    Ref<TutorialScript> ref(tutorial);
    Hold(true);
    EXPECT_EQ(world->Prefs().GetInt("HasPlayedTutorial"), 1);
    EXPECT_EQ(world->ActiveSceneName(), "Level01_4x4Easy");
    EXPECT_FALSE(ref);
}

TEST_F(TutorialTest, TableSlideCannotBeSkipped) {
    Build();
    TapThrough();  // into 1
    Run(2.2f);
    TapThrough();  // into 2: the slide starts 2 s in and lasts 2.2 s
    ASSERT_EQ(tutorial->myCurrentStep, 2);
    Run(2.5f);
    EXPECT_EQ(tutorial->myTableSlideAnimation->CurrentStateName(), "TableSlideAnimator");
    // The light movement is over and the step done, but the slide has not played through.
    EXPECT_TRUE(tutorial->myIsStepDone);
    Tap();
    EXPECT_EQ(tutorial->myCurrentStep, 2);
    Run(2.0f);
    EXPECT_TRUE(tutorial->myIsStepDone);
    Tap();
    EXPECT_EQ(tutorial->myCurrentStep, 3);
}

struct HoldCase {
    float holdSeconds;
    float spot3After;
};

class TutorialHold : public TutorialTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(TutorialHold, SpotThreeFadesOnlyWhileHeldInStepFour) {
    Build();
    while (tutorial->myCurrentStep < 3) TapThrough();
    Run(2.2f);
    ASSERT_FLOAT_EQ(lights[3]->intensity, 30);
    while (!tutorial->myIsStepDone) world->Step(kFrame);
    world->Input().mouseHeld = true;
    world->Step(kFrame);
    ASSERT_EQ(tutorial->myCurrentStep, 4);
    EXPECT_FALSE(tutorial->myIsStepDone);
    Run(GetParam().holdSeconds);
    if (GetParam().holdSeconds < 2) {
        EXPECT_LT(lights[3]->intensity, 30);
    }
    Hold(false);
    EXPECT_TRUE(tutorial->myIsStepDone);
    EXPECT_NEAR(lights[3]->intensity, GetParam().spot3After, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Holds, TutorialHold,
                         ::testing::Values(HoldCase{1.0f, 30.0f}, HoldCase{2.3f, 0.0f}));

TEST_F(TutorialTest, ASpotAlreadyLitIsLeftAloneAndTheFirstStepStillTakesTwoSeconds) {
    Build(35);
    Run(1.5f);
    EXPECT_FLOAT_EQ(lights[0]->intensity, 35);
    EXPECT_FALSE(tutorial->myIsStepDone);
    Run(0.7f);
    EXPECT_TRUE(tutorial->myIsStepDone);
}

}  // namespace
