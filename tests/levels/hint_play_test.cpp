// Hints in the real game, for every level: followed from the level's start they win in exactly
// par slides; followed from a board scrambled by random legal slides they still win.
#include <gtest/gtest.h>

#include "fire/goal_object.h"
#include "flow/level_par.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "help_play.h"
#include "solver/level_set.h"

using namespace ember;
using namespace ember::help_play;

namespace {

std::vector<std::string> Levels() {
    World world(kContent);
    return solve::LevelNames(world);
}

// Lights the fire and waits (at most half a minute of game time) for the goal to be won.
bool LightAndWin(World& world) {
    GoalObject* goal = world.FindBehaviour<GoalObject>();
    if (!goal) return false;
    RunScript(world, "click \"Start Button\"\n");
    for (int i = 0; i < 60 * 30 && !goal->GetIsWon(); ++i) world.Step(kFrame);
    // The win screen comes a moment after the goal lights.
    RunScript(world, "wait 1\n");
    return goal->GetIsWon();
}

// Asks for hints and makes each hinted slide until the hint says the board is ready, then lights
// the fire; the slides it took, or -1 when the hints did not lead to a win.
int FollowHintsToAWin(World& world, int mostSlides) {
    HintScript* hint = world.FindBehaviour<HintScript>();
    SlideHistory* history = SlideHistory::Find(world);
    if (!hint || !history) return -1;
    int before = history->GetSlideCount();
    for (int i = 0; i <= mostSlides; ++i) {
        HintScript::HintState state = AskHint(world);
        if (state == HintScript::HintState::Ready) break;
        EXPECT_EQ(state, HintScript::HintState::Showing) << "after " << i << " hinted slides";
        if (state != HintScript::HintState::Showing || !FollowHint(world, *hint)) return -1;
        EXPECT_EQ(history->GetSlideCount(), before + i + 1) << "the hinted slide was refused";
    }
    return LightAndWin(world) ? history->GetSlideCount() - before : -1;
}

struct HintPlay : ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(HintPlay, FromTheStartWinInExactlyPar) {
    World world(kContent);
    ASSERT_TRUE(OpenLevel(world, GetParam()));
    int par = LevelPar::Of(world);
    ASSERT_GT(par, 0);
    HintScript* hint = world.FindBehaviour<HintScript>();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(FollowHintsToAWin(world, par + 2), par);
    EXPECT_EQ(hint->GetHintsUsed(), par);
    // The win screen's result is kept as the level's best.
    EXPECT_EQ(world.Prefs().GetInt(GetParam() + "bestslides"), par);
    EXPECT_EQ(world.Prefs().GetInt(GetParam() + "besthints"), par);
}

TEST_P(HintPlay, FromAScrambledBoardStillWin) {
    World world(kContent);
    ASSERT_TRUE(OpenLevel(world, GetParam()));
    std::mt19937 random(static_cast<unsigned>(std::hash<std::string>{}(GetParam()) % 1000) + 7);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(RandomSlide(world, random));
    SlideHistory* history = SlideHistory::Find(world);
    ASSERT_NE(history, nullptr);
    ASSERT_EQ(history->GetSlideCount(), 6) << "the game refused a slide the model allowed";
    // A scramble can leave a board that cannot be won any more; undo until the hint finds a way.
    while (AskHint(world) == HintScript::HintState::NoWin) {
        ASSERT_TRUE(history->CanUndo());
        RunScript(world, "click \"Undo Button\"\n");
    }
    int par = LevelPar::Of(world);
    EXPECT_GT(FollowHintsToAWin(world, par + 40), -1) << "the hints did not win " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Levels, HintPlay, ::testing::ValuesIn(Levels()),
                         [](const auto& info) { return info.param; });

// A board that cannot be won any more (here the pieces that could close the gap are taken away
// after a slide):
// the hint says so and points at undo, and counts no hint.
TEST(HintPlayStuck, SaysSoAndPointsAtUndo) {
    World world(kContent);
    ASSERT_TRUE(OpenLevel(world, "Level02_FirstSlide"));
    std::mt19937 random(1);
    ASSERT_TRUE(RandomSlide(world, random));
    for (const char* piece : {"Stool 1", "Basket 1"}) {
        Node* node = world.FindNode(piece);
        ASSERT_NE(node, nullptr) << piece;
        world.Destroy(node);
    }
    world.Step(kFrame);
    HintScript* hint = world.FindBehaviour<HintScript>();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(AskHint(world), HintScript::HintState::NoWin);
    ASSERT_TRUE(hint->myMessage);
    EXPECT_NE(hint->myMessage->text.find("undo"), std::string::npos) << hint->myMessage->text;
    EXPECT_EQ(hint->GetHintsUsed(), 0);
    EXPECT_TRUE(SlideHistory::Find(world)->CanUndo());
}

// A board too large to search within the budget (a big kept room; here Level01 with a budget
// far below what its search takes): the hint gives up with a clear word and counts no hint.
TEST(HintPlayTooLarge, GivesUpWithinTheBudgetAndSaysSo) {
    World world(kContent);
    ASSERT_TRUE(OpenLevel(world, "Level01_4x4Easy"));
    HintScript* hint = world.FindBehaviour<HintScript>();
    ASSERT_NE(hint, nullptr);
    hint->mySearchBudget = 5;
    EXPECT_EQ(AskHint(world), HintScript::HintState::TooLarge);
    ASSERT_TRUE(hint->myMessage);
    EXPECT_NE(hint->myMessage->text.find("Too many ways"), std::string::npos) << hint->myMessage->text;
    EXPECT_EQ(hint->GetHintsUsed(), 0);
}

// A hint once seen has helped, undone or not; seeing the same hint again after an undo is no new
// help, while the next hint along the way is.
TEST(HintPlayCount, TheSameHintSeenAgainCountsOnce) {
    World world(kContent);
    ASSERT_TRUE(OpenLevel(world, "Level01_4x4Easy"));
    HintScript* hint = world.FindBehaviour<HintScript>();
    ASSERT_NE(hint, nullptr);
    ASSERT_EQ(AskHint(world), HintScript::HintState::Showing);
    ASSERT_TRUE(FollowHint(world, *hint));
    RunScript(world, "click \"Undo Button\"\nwait 0.3\n");
    ASSERT_EQ(AskHint(world), HintScript::HintState::Showing);
    EXPECT_EQ(hint->GetHintsUsed(), 1);
    ASSERT_TRUE(FollowHint(world, *hint));
    ASSERT_EQ(AskHint(world), HintScript::HintState::Showing);
    EXPECT_EQ(hint->GetHintsUsed(), 2);
}
