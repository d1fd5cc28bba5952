#include <gtest/gtest.h>

#include "frontend/session/run_end.h"
#include "platform/world.h"

using namespace ember;

// A run bounded by seconds ends even while the game is paused (a menu's question showing holds
// game time still); frames and a played-out script end it as before.
TEST(RunEnd, SecondsCountRealTimeSoAPausedRunStillEnds) {
    World world("/nonexistent");
    RunOptions options;
    options.seconds = 1;
    RunEnd end(options, false);
    world.GetTime().timeScale = 0;
    int frame = 0;
    while (!end.Reached(frame, world, false) && frame < 600) {
        world.Step(1.0f / 60);
        ++frame;
    }
    EXPECT_EQ(frame, 60);
    EXPECT_EQ(world.GetTime().time, 0);
}

TEST(RunEnd, FramesAndScriptsEndARun) {
    World world("/nonexistent");
    RunOptions frames;
    frames.frames = 3;
    EXPECT_FALSE(RunEnd(frames, false).Reached(2, world, true));
    EXPECT_TRUE(RunEnd(frames, false).Reached(3, world, false));
    RunOptions scripted;
    scripted.inputFile = "some.input";
    EXPECT_FALSE(RunEnd(scripted, false).Reached(5, world, false));
    EXPECT_TRUE(RunEnd(scripted, false).Reached(5, world, true));
    EXPECT_TRUE(RunEnd(RunOptions{}, false).Reached(1, world, false));
    EXPECT_FALSE(RunEnd(RunOptions{}, true).Reached(1, world, false));
}
