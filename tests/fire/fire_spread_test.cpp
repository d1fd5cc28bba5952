#include <gtest/gtest.h>

#include "fire/current_bonus_script.h"
#include "fire_fixture.h"
#include "progress/progress_keys.h"
#include "platform/prefs.h"

using namespace ember;
using namespace ember::testing;

using FireSpread = FireWorld;

// The fire advances one step per wait, counted from the first frame it reached each burnable.
TEST_F(FireSpread, EachStepBurnsItsOwnWaitAfterTheOneBeforeIt) {
    Build({BoardNode(4, 1), StartPiece(0, 0), Burnable("A", 1, 0, R"("right": true)"),
           Burnable("B", 2, 0, R"("right": true)", 0.5f), Burnable("C", 3, 0), Runner()});
    StartRun();
    Step();
    EXPECT_EQ(B("A")->ObjectThatBurnsMe.Get(), &Start()->GetNode());
    EXPECT_FALSE(B("A")->GetIsBurning());
    RunUntil(0.95);
    EXPECT_FALSE(B("A")->GetIsBurning());
    RunUntil(1.05);
    EXPECT_TRUE(B("A")->GetIsBurning());
    EXPECT_TRUE(B("A")->myFireEffect->ActiveSelf());
    EXPECT_FALSE(B("B")->GetIsBurning());
    RunUntil(1.55);
    EXPECT_TRUE(B("B")->GetIsBurning());
    EXPECT_FALSE(B("C")->GetIsBurning());
    RunUntil(2.6);
    EXPECT_TRUE(B("C")->GetIsBurning());
    // The forerunner got there long before the flames did.
    EXPECT_EQ(B("C")->ObjectThatBurnsMe.Get(), PartOf("B"));
}

// Fire and forerunner leave only through the sender's own open sides; up and down open nothing.
TEST_F(FireSpread, DirectionsAreOneWay) {
    struct Case {
        const char* name;
        int startX;  // the start object feeds the piece beside it
        bool farPieceLights;
    };
    for (Case c : {Case{"lit from A", 0, true}, Case{"lit from B", 3, false}}) {
        SCOPED_TRACE(c.name);
        // A opens East towards B; B opens everything but West.
        Build({BoardNode(4, 1), StartPiece(c.startX, 0), Burnable("A", 1, 0, R"("right": true)"),
               Burnable("B", 2, 0,
                        R"("right": true, "forward": true, "backward": true, "up": true, "down": true)"),
               Runner()});
        StartRun();
        RunUntil(3);
        Burnable_Script* far = c.startX == 0 ? B("B") : B("A");
        EXPECT_EQ(far->GetIsBurning(), c.farPieceLights);
        EXPECT_EQ(far->myIsShadowBurning, c.farPieceLights);
        EXPECT_EQ(static_cast<bool>(far->ObjectThatBurnsMe), c.farPieceLights);
    }
}

// The parts of one piece pass the fire on like separate pieces, each with its own wait.
TEST_F(FireSpread, PartsOfOnePieceBurnOneAfterTheOther) {
    const std::string collider = R"(, {"kind": "BoxCollider"}, )";
    std::string bench =
        GridObjectNode("Bench", 1, 0,
                       {{"Part 0", 0, 0, collider + BurnableComponent(R"("right": true)", 1), ""},
                        {"Part 1", 1, 0, collider + BurnableComponent("", 0.25f), ""}});
    Build({BoardNode(3, 1), StartPiece(0, 0), bench, Runner()});
    auto* part0 = world.FindNode("Bench")->FindChild("Part 0")->GetBehaviour<Burnable_Script>();
    auto* part1 = world.FindNode("Bench")->FindChild("Part 1")->GetBehaviour<Burnable_Script>();
    StartRun();
    RunUntil(1.05);
    EXPECT_TRUE(part0->GetIsBurning());
    EXPECT_FALSE(part1->GetIsBurning());
    RunUntil(1.3);
    EXPECT_TRUE(part1->GetIsBurning());
    EXPECT_EQ(part1->ObjectThatBurnsMe.Get(), &part0->GetNode());
}

// A barrel on the board's East edge, with a tile North-East of it that only its North tile could
// lead to: the corners are reached only through East and West.
TEST_F(FireSpread, BarrelPutsOutItsBlockAndTheStartObjectRelightsItsNeighbours) {
    // No tile at (3, 1): the barrel at (2, 1) has no East tile.
    Build({BoardPicture({"....",  // z 2
                         "...#",
                         "...."}),
           StartPiece(2, 0), WaterBarrel("Barrel", 2, 1),
           Burnable("W", 1, 1), Burnable("NW", 1, 2), Burnable("SW", 1, 0), Burnable("N", 2, 2),
           Burnable("NE", 3, 2), Burnable("SE", 3, 0), Burnable("Far", 0, 1), Runner()});
    StartRun();
    RunUntil(1.05);  // the start's three neighbours (SW, Barrel, SE) have burnt and the barrel burst
    for (const char* name : {"Barrel", "W", "NW", "SW", "N"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(B(name)->myIsExtinguished);
        EXPECT_FALSE(B(name)->myIsBurnable);
    }
    for (const char* name : {"W", "NW", "N"}) EXPECT_FALSE(B(name)->GetIsBurning()) << name;
    for (const char* name : {"NE", "SE", "Far"}) EXPECT_FALSE(B(name)->myIsExtinguished) << name;
    EXPECT_TRUE(B("SE")->GetIsBurning());
    EXPECT_TRUE(B("Barrel")->mySmokeEffect->ActiveSelf());

    // The start object feeds its neighbours every frame: each frame one of its pending burns
    // lights SW and the barrel again; SW passes nothing on and the barrel bursts again.
    RunUntil(2.2);
    EXPECT_TRUE(B("SW")->GetIsBurning());
    EXPECT_TRUE(B("SW")->myIsExtinguished);
    EXPECT_TRUE(B("SW")->myFireEffect->ActiveSelf());
    EXPECT_TRUE(B("Barrel")->GetIsBurning());
    Step();  // the frame step after a relight: SW is out again, its block never lit
    EXPECT_FALSE(B("W")->GetIsBurning());
    EXPECT_FALSE(B("N")->GetIsBurning());
}

// A burnable whose sender was put out stays dark for the rest of the run.
TEST_F(FireSpread, NothingBurnsFromAPutOutSender) {
    // Start (0,0) feeds A (1,0) and the barrel (0,1), whose block holds A. B waits 3 s behind A.
    Build({BoardNode(3, 2), StartPiece(0, 0), Burnable("A", 1, 0, R"("right": true)"),
           Burnable("B", 2, 0, "", 3), WaterBarrel("Barrel", 0, 1, 1.5f), Runner()});
    StartRun();
    RunUntil(1.1);
    EXPECT_TRUE(B("A")->GetIsBurning());
    EXPECT_EQ(B("B")->ObjectThatBurnsMe.Get(), PartOf("A"));
    RunUntil(1.6);
    EXPECT_TRUE(B("A")->myIsExtinguished);
    RunUntil(6);
    EXPECT_FALSE(B("B")->GetIsBurning());
}

// The goal is won once, even when two burnables reach it in one frame, and nothing lights after.
TEST_F(FireSpread, TheGoalIsWonOnceAndWaitingPiecesStayDark) {
    // The level's own UI root comes first: the victory text goes there, not under the in-game
    // UI, whose children the win hides.
    Build({Manager(), R"({"name": "Level Canvas", "components": [{"kind": "UIRoot"}]})",
           BoardNode(3, 3), StartPiece(1, 1), Burnable("A", 1, 0, R"("right": true)"),
           Burnable("B", 2, 1, R"("backward": true)"), GoalPiece(2, 0),
           Burnable("Slow", 0, 1, "", 5), Runner()});
    auto* manager = GameManagerScript::Of(world);
    ASSERT_NE(manager, nullptr);
    StartRun();
    EXPECT_TRUE(manager->GetIsgameStarted());
    RunUntil(1.1);
    EXPECT_TRUE(Goal()->GetIsWon());
    EXPECT_TRUE(world.FindNode("Goal")->FindChild("Part 0")->FindChild("Goal Fire")->ActiveSelf());
    EXPECT_TRUE(B("A")->myIReachGoal);
    EXPECT_TRUE(B("B")->myIReachGoal);
    RunUntil(6);
    EXPECT_FALSE(B("Slow")->GetIsBurning());
    ASSERT_EQ(manager->myShownScreens.size(), 1u);
    EXPECT_EQ(world.Prefs().GetInt("Test"), 1);
    EXPECT_NE(world.FindNode("Victory Text"), nullptr);
}

TEST_F(FireSpread, NoWinThroughAClosedSide) {
    Build({BoardNode(3, 1), StartPiece(0, 0), Burnable("A", 1, 0, R"("forward": true, "left": true)"),
           GoalPiece(2, 0), Runner()});
    StartRun();
    RunUntil(3);
    EXPECT_TRUE(B("A")->GetIsBurning());
    EXPECT_FALSE(B("A")->myIReachGoal);
    EXPECT_FALSE(Goal()->GetIsWon());
}

// Each lighting on a bonus tile counts, also a relight in one run and the runs after a stop; the
// win adds the visit's count to the level's total.
TEST_F(FireSpread, BonusesCountEveryLightingAcrossTheRunsOfAVisit) {
    // (1, 0) is a bonus tile under A, beside the start; A hands the fire North to the barrel,
    // whose block holds A.
    Build({Manager(), BoardPicture({"...", ".*."}), StartPiece(0, 0),
           Burnable("A", 1, 0, R"("forward": true)"), WaterBarrel("Barrel", 1, 1), Runner()});
    CurrentBonusScript* bonus = CurrentBonusScript::OfInGameUI(world);
    ASSERT_NE(bonus, nullptr);
    StartRun();
    RunUntil(1.05);
    EXPECT_EQ(bonus->GetCurrentBonus(), 1);
    RunUntil(2.1);  // put out by the barrel at 2, lit again by the start object at once
    EXPECT_TRUE(B("A")->myIsExtinguished);
    EXPECT_TRUE(B("A")->GetIsBurning());
    EXPECT_EQ(bonus->GetCurrentBonus(), 2);
    RunUntil(3.5);
    EXPECT_EQ(bonus->GetCurrentBonus(), 2);
    EXPECT_EQ(world.Prefs().GetInt(progress_keys::BonusTileMark(*world.FindNode("Tile 1 0"), "Test")), 1);
    Start()->StopSimulation();
    EXPECT_EQ(bonus->GetCurrentBonus(), 2);  // a stop keeps the visit's count
    StartRun();
    RunUntil(1.05);
    EXPECT_EQ(bonus->GetCurrentBonus(), 3);
}
