#include <gtest/gtest.h>

#include "fire/current_bonus_script.h"
#include "fire_fixture.h"
#include "platform/prefs.h"

using namespace ember;
using namespace ember::testing;

using GoalAndBonus = FireWorld;

// Each visit is a fresh load of the level with its own in-game UI and bonus count.
TEST_F(GoalAndBonus, WinsAddTheVisitsBonusesToTheLevelsTotal) {
    const int bonusesPerVisit[] = {2, 1};
    const int wantTotal[] = {2, 3};
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        Build({Manager(), BoardNode(2, 1), GoalPiece(1, 0)});
        CurrentBonusScript* bonus = CurrentBonusScript::OfInGameUI(world);
        ASSERT_NE(bonus, nullptr);
        EXPECT_EQ(bonus->GetCurrentBonus(), 0);
        for (int i = 0; i < bonusesPerVisit[visit]; ++i) bonus->AddOneBonus();
        EXPECT_FALSE(Goal()->GetIsWon());
        Goal()->Goal();
        Goal()->Goal();  // acts once
        EXPECT_TRUE(Goal()->GetIsWon());
        EXPECT_EQ(world.Prefs().GetInt("Test"), 1);
        EXPECT_EQ(world.Prefs().GetInt("Testbonus"), wantTotal[visit]);
        EXPECT_EQ(GameManagerScript::Of(world)->myShownScreens.size(), 1u);
        GameManagerScript::Of(world)->myShownScreens.clear();
    }
}

// Flasks lit in a lost run count for a win after the in-game reset, but not after "Try again",
// which starts the run afresh.
TEST_F(GoalAndBonus, TryAgainDropsTheLostRunsBonusesTheResetKeepsThem) {
    const std::pair<bool, int> cases[] = {{false, 1}, {true, 0}};  // try again?, total after the win
    for (auto [tryAgain, want] : cases) {
        SCOPED_TRACE(tryAgain);
        world.Prefs().DeleteAll();
        Build({Manager(), BoardNode(2, 1), GoalPiece(1, 0)});
        CurrentBonusScript::OfInGameUI(world)->AddOneBonus();  // the lost run lit a flask
        if (tryAgain) GameManagerScript::Of(world)->TryAgain();
        Goal()->Goal();  // a win that lights none
        EXPECT_EQ(world.Prefs().GetInt("Testbonus"), want);
    }
}

// A total read from a file changed from outside may sit at the top already: it stays there.
TEST_F(GoalAndBonus, TotalAtTheLargestIntegerStaysThereOnTheNextWin) {
    world.Prefs().SetInt("Testbonus", INT32_MAX);
    Build({Manager(), BoardNode(2, 1), GoalPiece(1, 0)});
    CurrentBonusScript::OfInGameUI(world)->AddOneBonus();
    Goal()->Goal();
    EXPECT_EQ(world.Prefs().GetInt("Testbonus"), INT32_MAX);
}

// The level counts its bonus tiles at its start until the stored count is above 0.
TEST_F(GoalAndBonus, BonusTileCountIsStoredOnceItIsAboveZero) {
    struct Visit {
        std::vector<std::string> board;
        int want;
    };
    const Visit visits[] = {{{"...", "..."}, 0}, {{"*..", "**."}, 3}, {{"...", "*.."}, 3}};
    for (const Visit& v : visits) {
        Build({BoardPicture(v.board), GoalPiece(2, 1)});
        EXPECT_TRUE(world.Prefs().HasKey("Testnumberofbonuses"));
        EXPECT_EQ(world.Prefs().GetInt("Testnumberofbonuses"), v.want);
    }
}
