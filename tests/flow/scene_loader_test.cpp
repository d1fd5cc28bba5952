/*
 * Drives a SceneLoader in a small world with four scenes, starting in Level01_4x4Easy. The tests
 * build a loading screen with MakeLoader, and those about loading start a load by name, by index
 * or to the next level, step the world until mySceneIsLoading drops and check the active scene.
 * The screen outlives the switch, so one loader can serve several loads in a row.
 */
#include <gtest/gtest.h>

#include <set>

#include "flow/scene_loader.h"
#include "flow_content.h"
#include "platform/content.h"
#include "platform/node.h"
#include "platform/ui.h"
#include "platform/world.h"

using namespace ember;
using ember::testing_flow::FlowContent;

namespace {

constexpr float kFrame = 1 / 60.f;

// A loading screen made in code, kept across loads so that it can be read after the switch.
class SceneLoaderTest : public ::testing::Test {
protected:
    SceneLoaderTest() : content({"MainMenu", "Tutorial", "Level01_4x4Easy", "Level02_5x5"}), world(content.Dir()) {
        world.SetWaitForLoads(true);
        std::string err;
        EXPECT_TRUE(world.LoadScene("Level01_4x4Easy", err)) << err;
    }
    SceneLoader* MakeLoader(bool withSlider, std::vector<Sprite> art = {{"loading_1"}, {"loading_2"}}) {
        Node* root = world.CreateNode("Loading screen");
        world.KeepAcrossLoads(root);
        Node* bg = root->AddChild("Art");
        image = bg->AddBehaviour<UIImage>();
        if (withSlider) {
            slider = root->AddChild("Slider")->AddBehaviour<UISlider>();
            // Starts away from 0 so that a test can tell that the first-frame step has reset it.
            slider->value = 0.7f;
        }
        auto* loader = root->AddBehaviour<SceneLoader>();
        loader->myLoadingScreenArt = std::move(art);
        loader->myBackgroundImage = image;
        world.Step(kFrame);  // its first-frame step
        return loader;
    }
    void StepUntilLoaded(SceneLoader* l) {
        // The cap of 20 steps lets a load that never ends fail the checks after it instead of
        // hanging the test.
        for (int i = 0; i < 20 && l->mySceneIsLoading; ++i) world.Step(kFrame);
    }

    FlowContent content;
    World world;
    UIImage* image = nullptr;
    UISlider* slider = nullptr;
};

TEST_F(SceneLoaderTest, ArtPickNeverShowsTheLastPiece) {
    std::set<std::string> shown;
    // Only the first two of three pieces may appear, and both must; the many rounds give each its
    // chance to turn up. A sole piece is shown all the same.
    for (int i = 0; i < 60; ++i) {
        MakeLoader(false, {{"loading_1"}, {"loading_2"}, {"loading_3"}});
        shown.insert(image->sprite.name);
    }
    EXPECT_EQ(shown, (std::set<std::string>{"loading_1", "loading_2"}));
    MakeLoader(false, {{"loading_1"}});
    EXPECT_EQ(image->sprite.name, "loading_1");
}

TEST_F(SceneLoaderTest, LoadByNameFollowsProgressAndASecondStartIsIgnored) {
    SceneLoader* l = MakeLoader(true);
    EXPECT_EQ(slider->value, 0);  // reset by the first-frame step
    l->LoadSceneWithName("Level02_5x5");
    // Both later calls must be dropped. The level after Level01_4x4Easy is Level02_5x5 anyway, so
    // it is MainMenu that would give away a second start.
    l->LoadSceneWithName("MainMenu");
    l->LoadNextLevel();
    EXPECT_TRUE(l->mySceneIsLoading);
    world.Step(kFrame);
    EXPECT_GT(slider->value, 0);  // the platform's progress, seen in the frame step
    StepUntilLoaded(l);
    EXPECT_EQ(world.ActiveSceneName(), "Level02_5x5");
    EXPECT_FALSE(l->mySceneIsLoading);
}

TEST_F(SceneLoaderTest, NextLevelLoadsByIndexWithTheSliderAtZero) {
    SceneLoader* l = MakeLoader(true);
    l->LoadNextLevel();
    for (int i = 0; i < 20 && l->mySceneIsLoading; ++i) {
        world.Step(kFrame);
        ASSERT_EQ(slider->value, 0);
    }
    EXPECT_EQ(world.ActiveSceneName(), "Level02_5x5");
    // After the last entry of the list comes the main menu.
    l->LoadNextLevel();
    StepUntilLoaded(l);
    EXPECT_EQ(world.ActiveSceneName(), "MainMenu");
    // From the main menu the next entry is simply the next one, whatever its name.
    l->LoadNextLevel();
    StepUntilLoaded(l);
    EXPECT_EQ(world.ActiveSceneName(), "Tutorial");
}

TEST_F(SceneLoaderTest, LoadsWithoutASliderAndByIndex) {
    SceneLoader* l = MakeLoader(false);
    EXPECT_FALSE(l->myLoadingSlider);
    // Indexes count from 0 in the constructor's scene list, so 1 is Tutorial.
    l->LoadSceneWithIndex(1);
    StepUntilLoaded(l);
    EXPECT_EQ(world.ActiveSceneName(), "Tutorial");
}

}  // namespace
