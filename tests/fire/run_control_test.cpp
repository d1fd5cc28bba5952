#include <gtest/gtest.h>

#include "fire_fixture.h"
#include "platform/content.h"

using namespace ember;
using namespace ember::testing;

using RunControl = FireWorld;

// After a stop the board is as the level set it, and the next run goes exactly like the first.
TEST_F(RunControl, StopPutsEveryBurnableBackAndARestartIsAFirstRun) {
    // A chain to the goal with a barrel beside it, and a piece the level made unburnable.
    Build({Manager(), BoardNode(4, 2), StartPiece(0, 0), Burnable("A", 1, 0, R"("right": true)"),
           Burnable("B", 2, 0, R"("right": true)"), GoalPiece(3, 0), WaterBarrel("Barrel", 0, 1, 1.5f),
           Burnable("Cold", 1, 1, "", 1, R"(, "myIsBurnable": false)"), Runner()});
    GameManagerScript* manager = GameManagerScript::Of(world);
    auto first = [&] {
        StartRun();
        EXPECT_TRUE(manager->GetIsgameStarted());
        RunUntil(1.05);
        EXPECT_TRUE(B("A")->GetIsBurning());
        EXPECT_FALSE(B("B")->GetIsBurning());
        EXPECT_FALSE(B("Cold")->myIsShadowBurning);  // never fed while unburnable
        RunUntil(1.6);  // the barrel has put A out (and the start lights it again)
        EXPECT_TRUE(B("A")->myIsExtinguished);
    };
    first();
    Start()->StartSimulation();  // a second start changes nothing
    RunUntil(2.5);
    Start()->StopSimulation();
    EXPECT_FALSE(manager->GetIsgameStarted());
    EXPECT_FALSE(Start()->myIsStarted);
    EXPECT_TRUE(Start()->myConnectedObjects.empty());
    EXPECT_TRUE(Start()->myConnectedBurnables.empty());
    for (const char* name : {"A", "B", "Barrel", "Cold"}) {
        SCOPED_TRACE(name);
        Burnable_Script* b = B(name);
        EXPECT_FALSE(b->GetIsBurning());
        EXPECT_FALSE(b->myIsExtinguished);
        EXPECT_EQ(b->myIsBurnable, b->myStartBurnable);
        EXPECT_FALSE(b->ObjectThatBurnsMe);
        EXPECT_FALSE(b->myIsShadowBurning);
        EXPECT_FALSE(b->myIReachGoal);
        EXPECT_TRUE(b->myConnectedBurnables.empty());
        EXPECT_TRUE(b->myConnectedObjects.empty());
        EXPECT_FALSE(b->myFireEffect->ActiveSelf());
        EXPECT_FALSE(b->mySmokeEffect->ActiveSelf());
    }
    EXPECT_TRUE(B("A")->myIsBurnable);
    EXPECT_FALSE(B("Cold")->myIsBurnable);
    Start()->StopSimulation();  // a second stop changes nothing
    Step(30);  // arranging: nothing spreads, no burn is pending
    EXPECT_EQ(world.PendingRoutineCount(), 0u);
    EXPECT_FALSE(B("A")->myIsShadowBurning);
    first();
}

// Without a runner to read it the forerunner stops at the start object's neighbours, and so
// does the fire.
TEST_F(RunControl, WithoutARunnerOnlyTheStartsNeighboursBurn) {
    Build({BoardNode(3, 1), StartPiece(0, 0), Burnable("A", 1, 0, R"("right": true)"),
           Burnable("B", 2, 0)});
    StartRun();
    RunUntil(3);
    EXPECT_TRUE(B("A")->GetIsBurning());
    EXPECT_FALSE(B("B")->GetIsBurning());
    EXPECT_FALSE(B("B")->ObjectThatBurnsMe);
}

TEST_F(RunControl, StartButtonStartsTheRunOfTheLiveStartObject) {
    Build({BoardNode(2, 1), StartPiece(0, 0), Burnable("A", 1, 0),
           R"({"name": "Start Button", "components": [{"kind": "StartButtonScript"}]})", Runner()});
    EXPECT_TRUE(world.FindNode("Flame")->ActiveSelf());  // burns from the level's start
    world.FindBehaviour<StartButtonScript>()->StartSimulation();
    EXPECT_TRUE(Start()->myIsStarted);
    world.FindBehaviour<StartButtonScript>()->StartSimulation();
    EXPECT_TRUE(Start()->myIsStarted);
}

TEST(BurnDirections, ReadFromARecordOfSides) {
    struct Case {
        const char* text;
        bool ok;
        BurnableDirections want;
    };
    const Case cases[] = {
        {R"({"forward": true, "right": true, "up": true})", true, {true, false, false, true, true, false}},
        {R"({})", true, {}},
        {R"({"sideways": true})", false, {}},
        {R"({"left": 1})", false, {}},
        {R"(["forward"])", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = SceneText(
            {R"({"name": "P", "components": [{"kind": "Burnable_Script", "myBurnDirections": )" +
             std::string(c.text) + "}]}"});
        SceneDesc desc;
        std::string err;
        ASSERT_TRUE(ParseSceneText(text, "t", desc, err)) << err;
        World w{EMBERPATH_CONTENT_DIR};
        bool ok = w.ActivateScene("T", desc, err);
        EXPECT_EQ(ok, c.ok) << err;
        if (!ok || !c.ok) continue;
        const BurnableDirections& d = w.FindBehaviour<Burnable_Script>()->myBurnDirections;
        EXPECT_EQ(d.forward, c.want.forward);
        EXPECT_EQ(d.backward, c.want.backward);
        EXPECT_EQ(d.left, c.want.left);
        EXPECT_EQ(d.right, c.want.right);
        EXPECT_EQ(d.up, c.want.up);
        EXPECT_EQ(d.down, c.want.down);
    }
}
