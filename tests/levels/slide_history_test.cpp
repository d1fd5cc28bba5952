// Undo, redo and rearrange in the real game, on boards with plates and gates: undoing every slide
// gives back the board part of the state dump exactly as the level opened, redo gives back the
// scrambled one, and a run started and stopped in between keeps the history.
#include <gtest/gtest.h>

#include <sstream>

#include "help_play.h"
#include "flow/game_manager_script.h"
#include "support/files.h"

using namespace ember;
using namespace ember::help_play;

namespace {

// The slides of a level's committed solution, without lighting the fire.
std::string SolutionSlides(const std::string& level) {
    std::istringstream in(testing_support::Slurp(kContent + "/solutions/" + level + ".input"));
    std::string line, out;
    while (std::getline(in, line))
        if (line.rfind("swipe ", 0) == 0 || line == "wait 0.5") out += line + "\n";
    return out;
}

struct SlideHistoryPlay : ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(SlideHistoryPlay, UndoGivesBackTheStartAndRedoTheScramble) {
    const std::string level = GetParam();
    World world(kContent);
    ASSERT_TRUE(OpenLevel(world, level));
    SlideHistory* history = SlideHistory::Find(world);
    ASSERT_NE(history, nullptr);
    const std::string start = BoardDump(world);
    EXPECT_FALSE(history->CanUndo());
    EXPECT_FALSE(history->CanRearrange());

    // The solution presses the plate (the gate moves); random slides go on from there.
    ASSERT_TRUE(RunScript(world, SolutionSlides(level)));
    std::mt19937 random(11);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(RandomSlide(world, random));
    RunScript(world, "wait 0.5\n");
    const int slides = history->GetSlideCount();
    ASSERT_GT(slides, 10);
    const std::string scrambled = BoardDump(world);
    ASSERT_NE(scrambled, start);

    // A run: undo is refused while it lasts; stopping it keeps the history.
    RunScript(world, "click \"Start Button\"\nframes 10\nkey ctrl+z\nframes 2\n");
    EXPECT_EQ(history->GetSlideCount(), slides);
    EXPECT_FALSE(history->CanUndo());
    RunScript(world, "click \"Reset Button\"\nwait 0.5\n");
    EXPECT_EQ(BoardDump(world), scrambled);

    // Every way to undo: the button, Ctrl+Z and Backspace.
    const char* undo[] = {"click \"Undo Button\"\n", "key ctrl+z\n", "key backspace\n"};
    // Each step is taken exactly at once: no waiting for plates and gates to catch up.
    for (int i = 0; i < slides; ++i) RunScript(world, undo[i % 3]);
    EXPECT_EQ(history->GetSlideCount(), 0);
    EXPECT_FALSE(history->CanUndo());
    EXPECT_EQ(BoardDump(world), start);

    const char* redo[] = {"click \"Redo Button\"\n", "key ctrl+y\n"};
    for (int i = 0; i < slides; ++i) RunScript(world, redo[i % 2]);
    EXPECT_EQ(history->GetSlideCount(), slides);
    EXPECT_FALSE(history->CanRedo());
    EXPECT_EQ(BoardDump(world), scrambled);

    // Rearrange puts the level's own board back, and undo takes even that back.
    RunScript(world, "click \"Rearrange Button\"\n");
    EXPECT_EQ(history->GetSlideCount(), 0);
    EXPECT_EQ(BoardDump(world), start);
    RunScript(world, "click \"Undo Button\"\n");
    EXPECT_EQ(history->GetSlideCount(), slides);
    EXPECT_EQ(BoardDump(world), scrambled);

    // A new slide after an undo ends the redo.
    RunScript(world, "click \"Undo Button\"\nwait 0.3\n");
    ASSERT_TRUE(history->CanRedo());
    ASSERT_TRUE(RandomSlide(world, random));
    EXPECT_FALSE(history->CanRedo());
    EXPECT_EQ(history->GetSlideCount(), slides);
}

INSTANTIATE_TEST_SUITE_P(PlatesAndGates, SlideHistoryPlay,
                         ::testing::Values("Level31_FirstPlate", "Level37_WaterOnTheMove",
                                           "Level40_TheGatehouse"));

// The leave prompt pauses the game: neither key nor button changes the board under it.
TEST(SlideHistoryPaused, NoUndoUnderTheLeavePrompt) {
    World world(kContent);
    ASSERT_TRUE(OpenLevel(world, "Level01_4x4Easy"));
    SlideHistory* history = SlideHistory::Find(world);
    ASSERT_NE(history, nullptr);
    std::mt19937 random(3);
    ASSERT_TRUE(RandomSlide(world, random));
    ASSERT_EQ(history->GetSlideCount(), 1);
    GameManagerScript::Of(world)->SetPaused(true);
    RunScript(world, "key backspace\nframes 2\nkey ctrl+z\nframes 2\n");
    EXPECT_EQ(history->GetSlideCount(), 1);
    EXPECT_FALSE(history->CanUndo());
    GameManagerScript::Of(world)->SetPaused(false);
    RunScript(world, "key backspace\nframes 2\n");
    EXPECT_EQ(history->GetSlideCount(), 0);
}
