// A scene load without threads: the parse and the switch fall on later frames, so the loading
// screen draws while the progress climbs, and the scene built is the one a background load gives.
#include <gtest/gtest.h>

#include <vector>

#include "platform/world.h"

using namespace ember;

TEST(SlicedLoad, ProgressClimbsOverFramesAndTheSceneSwitches) {
    World world(EMBERPATH_CONTENT_DIR);
    world.Log().SetQuiet(true);
    world.SetBackgroundLoads(false);
    std::string error;
    ASSERT_TRUE(world.LoadScene("MainMenu", error)) << error;
    auto op = world.LoadSceneAsync("Level01_4x4Easy");
    std::vector<float> seen;
    for (int frame = 0; frame < 10 && !op->IsDone(); ++frame) {
        world.Step(1.0f / 60.0f);
        seen.push_back(op->Progress());
        if (!op->IsDone()) {
            EXPECT_EQ(world.ActiveSceneName(), "MainMenu") << "frame " << frame;
        }
    }
    ASSERT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed()) << op->Error();
    EXPECT_EQ(world.ActiveSceneName(), "Level01_4x4Easy");
    ASSERT_EQ(seen.size(), 3u);  // shown, parsed, switched
    EXPECT_LT(seen[0], seen[1]);
    EXPECT_LT(seen[1], seen[2]);
    EXPECT_EQ(seen[2], 1.0f);
}

TEST(SlicedLoad, WaitingForLoadsSwitchesInTheSameFrameAsOnAThread) {
    for (bool onThread : {true, false}) {
        World world(EMBERPATH_CONTENT_DIR);
        world.Log().SetQuiet(true);
        world.SetWaitForLoads(true);
        world.SetBackgroundLoads(onThread);
        std::string error;
        ASSERT_TRUE(world.LoadScene("MainMenu", error)) << error;
        auto op = world.LoadSceneAsync("Tutorial");
        world.Step(1.0f / 60.0f);
        EXPECT_TRUE(op->IsDone()) << onThread;
        EXPECT_EQ(world.ActiveSceneName(), "Tutorial") << onThread;
    }
}
