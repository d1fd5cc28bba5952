// The runner's end check: which fate it picks from the shadow spread's records, and the path.
#include "runner_board.h"

using namespace ember;
using Path = std::vector<std::string>;
using Probe = CharacterMoveScriptProbe;
using CharacterPaths = ember::testing::RunnerBoard;

// A barrel the shadow reaches beats the goal; the goal beats a dead end.
TEST_F(CharacterPaths, BarrelBeforeWinBeforeDeadEnd) {
    struct Case {
        const char* name;
        bool barrelReached, goalReached;
        Path path;
        bool doesNotWin;
    } cases[] = {
        {"barrel and goal", true, true, {"S", "a", "W"}, true},
        {"goal only", false, true, {"S", "a", "b", "G"}, false},
        {"neither", false, false, {"S", "Tile 0 2"}, true},
    };
    for (const Case& c : cases) {
        Build({"....",  // z 2
               "SabG",  // z 1
               ".W.."});
        Burn("a", "S");
        Burn("b", "a");
        if (c.barrelReached) Burn("W", "a");
        if (c.goalReached) ReachGoal("b");
        Probe::EndCheck(*runner);
        EXPECT_EQ(PathNames(), c.path) << c.name;
        EXPECT_EQ(runner->myPlayerDoesnotWinState, c.doesNotWin) << c.name;
    }
}

// Of two reached barrels the one farther from the goal (by the x-y distance) is the end; a barrel
// the shadow never reached is passed over.
TEST_F(CharacterPaths, TheFarthestReachedBarrelIsTheEnd) {
    struct Case {
        bool wReached, vReached;
        Path path;
    } cases[] = {
        {true, true, {"S", "a", "W"}},
        {false, true, {"S", "a", "b", "c", "V"}},
    };
    for (const Case& c : cases) {
        Build({".....",  // z 2
               "SabcG",  // z 1
               ".W.V."});
        Burn("a", "S");
        Burn("b", "a");
        Burn("c", "b");
        if (c.wReached) Burn("W", "a");
        if (c.vReached) Burn("V", "c");
        ReachGoal("c");
        Probe::EndCheck(*runner);
        EXPECT_EQ(PathNames(), c.path);
        EXPECT_TRUE(runner->myPlayerDoesnotWinState);
    }
}

// The win goes through the burnable beside the goal that is farthest from it; when that one was
// never reached there is no win, even if a nearer one has a whole chain.
TEST_F(CharacterPaths, TheFarthestBurnableBesideTheGoalDecidesTheWin) {
    for (bool fartherReached : {true, false}) {
        Build({".ed",  // z 2: d is north of the goal (goal distance 0), c west of it (1)
               "ScG",  // z 1
               "..."});
        if (fartherReached) Burn("c", "S");
        Burn("e", "S");
        Burn("d", "e");
        ReachGoal("c");
        ReachGoal("d");
        Probe::EndCheck(*runner);
        if (fartherReached) {
            EXPECT_EQ(PathNames(), (Path{"S", "c", "G"}));
            EXPECT_FALSE(runner->myPlayerDoesnotWinState);
        } else {
            EXPECT_EQ(PathNames(), (Path{"S", "Tile 0 2"}));  // the dead-end fallback
            EXPECT_TRUE(runner->myPlayerDoesnotWinState);
        }
    }
}

// The dead-end walk follows the spread down from the farthest reached burnable, taking the first
// burnable in goal-distance order at each fork, and ends beside it on the first free tile (North,
// South, East, West) — or on the burnable itself when none is free.
TEST_F(CharacterPaths, TheDeadEndWalkTakesTheNearerBranchAndAFreeTileBesideItsEnd) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Path path;
    } cases[] = {
        // a (distance 3) forks into b (1) and c (2): the walk from a takes b.
        {"fork", {"..c..", "Sa.bG", "....."}, {"S", "a", "b", "Tile 3 2"}},
        // c (distance 4) is the farthest itself and handed the spread to nobody.
        {"farthest leaf", {"c....", "Sa.bG", "....."}, {"S", "a", "c", "Tile 1 2"}},
    };
    for (const Case& c : cases) {
        Build(c.rows);
        Burn("a", "S");
        Burn("b", "a");
        Burn("c", "a");
        Probe::Losing(*runner);
        EXPECT_EQ(PathNames(), c.path) << c.name;
        EXPECT_FALSE(runner->myPlayerDoesnotWinState) << "the walk itself leaves the flag";
    }

    Build({"##G",  // b's neighbours are the goal, nothing, nothing and a
           "Sab"});
    Burn("a", "S");
    Burn("b", "a");
    Probe::Losing(*runner);
    EXPECT_EQ(PathNames(), (Path{"S", "a", "b"}));
}

// A lost run tries the first tile beside the start object that exists (North, South, East, West)
// before any dead end of the spread.
TEST_F(CharacterPaths, ALostRunFirstTriesTheFirstTileBesideTheStart) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Path path;
    } cases[] = {
        {"spread went south, north is free", {"...", "S.G", "a.."}, {"S", "Tile 0 2"}},
        {"start on the north edge", {"S.G", ".a."}, {"S", "Tile 0 0"}},
        {"north is taken: the spread's dead end", {"ab.", "S.G"}, {"S", "a", "b", "Tile 1 0"}},
        {"north is taken by an unreached piece and nothing burns", {"x..", "S.G", "..."}, {}},
    };
    for (const Case& c : cases) {
        Build(c.rows);
        if (W().FindNode("a")) {
            Burn("a", "S");
            if (W().FindNode("b")) Burn("b", "a");
        }
        Probe::EndCheck(*runner);
        EXPECT_EQ(PathNames(), c.path) << c.name;
        EXPECT_TRUE(runner->myPlayerDoesnotWinState) << c.name;
    }
}

// Records that do not lead back to the start (a broken or looping chain) build no path from the
// burnable they start at, and never hang the end check.
TEST_F(CharacterPaths, BrokenAndLoopingChainsBuildNoPath) {
    Build({"...", "SabG"});
    Burn("b", "a");  // a itself was never reached
    ReachGoal("b");
    Probe::Winning(*runner);
    EXPECT_TRUE(PathNames().empty());

    Build({"...", "SabG"});
    Burn("a", "b");
    Burn("b", "a");
    ReachGoal("b");
    Probe::Winning(*runner);
    EXPECT_TRUE(PathNames().empty());
    Probe::Losing(*runner);
    EXPECT_TRUE(PathNames().empty());
    Probe::EndCheck(*runner);  // only the start object's free north tile is left
    EXPECT_EQ(PathNames(), (Path{"S", "Tile 0 1"}));
}

// Goal distance ignores z: two burnables beside the goal at its x and height tie, and the win
// may go through either of them.
TEST_F(CharacterPaths, GoalDistanceTiesAcrossZEitherWinIsRight) {
    Build({".a.",  // a north of the goal, b south of it: both at distance 0
           "SG.", ".b."});
    Burn("a", "S");
    Burn("b", "S");
    ReachGoal("a");
    ReachGoal("b");
    Probe::EndCheck(*runner);
    Path path = PathNames();
    EXPECT_TRUE(path == (Path{"S", "a", "G"}) || path == (Path{"S", "b", "G"}))
        << ::testing::PrintToString(path);
    EXPECT_FALSE(runner->myPlayerDoesnotWinState);
}
