// The solver's move rules and its model of a run, on boards made in code.
#include <gtest/gtest.h>

#include "levels/board_builder.h"
#include "solver/search.h"

using namespace ember::solve;
using ember::testing::BoardBuilder;

// The gap at (1,0) breaks the chain at the start, so the starting arrangement is not won and the
// search has to slide something. A going south fills the gap, and the fire then runs S, A, B, G.
// That passes two pieces, which is why shadowSteps is 2.
TEST(SolverSearch, FindsTheFewestSlidesAndTheScriptOrder) {
    //  row z=1:  . a . .
    //  row z=0:  S . b G      a must drop into the gap; b already touches the goal
    BoardBuilder bb({"...." , "S..G"});
    bb.Start(0, 0);
    bb.Goal(3, 0);
    int a = bb.Piece("A", {{1, 1}}, true);
    bb.Piece("B", {{2, 0}}, false);
    SearchResult r = Search(bb.b);
    EXPECT_FALSE(r.start.won);
    ASSERT_TRUE(r.fewest.found);
    ASSERT_EQ(r.fewest.slides.size(), 1u);
    EXPECT_EQ(r.fewest.slides[0].object, a);
    EXPECT_EQ(r.fewest.slides[0].dir, kSouth);
    EXPECT_TRUE(r.fewest.verdict.won);
    EXPECT_EQ(r.fewest.verdict.shadowSteps, 2);
    EXPECT_GT(r.explored, 1);
}

TEST(SolverSearch, LongPiecesSlideAlongTheirLengthButNotIntoOthers) {
    BoardBuilder bb({".....", "....."});
    int bench = bb.Piece("Bench", {{0, 0}, {1, 0}, {2, 0}}, true);
    bb.Piece("Stool", {{1, 1}}, true);
    // An arrangement holds one tile per object, that of its first part: the bench starts at (0,0)
    // and reads (1,0) after the slide east.
    Arrangement a = StartArrangement(bb.b);
    Arrangement moved = a;
    EXPECT_TRUE(ApplySlide(bb.b, moved, {bench, kEast}));  // onto its own tiles and one free one
    EXPECT_EQ(moved[bench], bb.At(1, 0));
    Arrangement blocked = a;
    EXPECT_FALSE(ApplySlide(bb.b, blocked, {bench, kNorth}));  // the stool stands north of part 1
    EXPECT_FALSE(ApplySlide(bb.b, blocked, {bench, kWest}));   // off the board
    EXPECT_FALSE(ApplySlide(bb.b, blocked, {bench, kSouth}));
    // All three refused slides work on the same copy, so a refusal that had already moved
    // something would show here.
    EXPECT_EQ(blocked, a);
}

// Each case adds its pieces to a fresh board with the same start, goal and two flask tiles, at
// (1,2) and (0,1). In the one-way case it is A that is limited, to west, so B east of it never
// catches.
TEST(SolverModel, JudgesRuns) {
    struct Case {
        const char* what;
        std::function<void(BoardBuilder&)> build;
        bool won;
        int bonuses;
    };
    std::vector<Case> cases = {
        {"a chain of two reaches the goal",
         [](BoardBuilder& b) { b.Piece("A", {{1, 0}}, false); b.Piece("B", {{2, 0}}, false); },
         true, 0},
        {"fire flows one way only: B cannot hand it on westwards to the goal side",
         [](BoardBuilder& b) { b.Piece("A", {{1, 0}}, false, "W"); b.Piece("B", {{2, 0}}, false); },
         false, 0},
        {"a reached water barrel loses even with the goal reached",
         [](BoardBuilder& b) {
             // The barrel at (1,1) is the north neighbour of A at (1,0), so the chain reaches it
             // on the way to the goal.
             b.Piece("A", {{1, 0}}, false); b.Piece("B", {{2, 0}}, false); b.Barrel(1, 1, false);
         },
         false, 0},
        {"a barrel that cannot burn is only a wall",
         [](BoardBuilder& b) {
             b.Piece("A", {{1, 0}}, false); b.Piece("B", {{2, 0}}, false);
             b.Barrel(1, 1, false, false);
         },
         true, 0},
        {"a flask lit before the goal counts",
         [](BoardBuilder& b) {
             // F stands on the flask tile right beside the start, so it lights in the first step,
             // before A and B have led the fire to the goal.
             b.Piece("A", {{1, 0}}, false); b.Piece("B", {{2, 0}}, false); b.Piece("F", {{0, 1}}, false);
         },
         true, 1},
        {"a flask lit after the goal does not",
         [](BoardBuilder& b) {
             // The flask here is third on a side branch, A then C then F, while the goal needs
             // only A and B to burn.
             b.Piece("A", {{1, 0}}, false); b.Piece("B", {{2, 0}}, false);
             b.Piece("C", {{1, 1}}, false, "N"); b.Piece("F", {{1, 2}}, false);
         },
         true, 0},
    };
    for (const auto& c : cases) {
        //  z=2: . * .
        //  z=1: * . .
        //  z=0: S . . G
        BoardBuilder bb({".*.#", "*..#", "...."});
        bb.Start(0, 0);
        bb.Goal(3, 0);
        c.build(bb);
        Verdict v = JudgeArrangement(bb.b, StartArrangement(bb.b));
        EXPECT_EQ(v.won, c.won) << c.what;
        EXPECT_EQ(v.bonusesCollected, c.bonuses) << c.what;
    }
}

// Start and goal take two of the kMaxShadowStepsBeforePlan + 3 tiles, which leaves one piece more
// than the limit. The chain has no gap, so its length alone loses the run.
TEST(SolverModel, ChainsTooLongForThePlanAreLost) {
    std::string row(kMaxShadowStepsBeforePlan + 3, '.');
    BoardBuilder bb({row});
    bb.Start(0, 0);
    int last = static_cast<int>(row.size()) - 1;
    bb.Goal(last, 0);
    for (int x = 1; x < last; ++x) bb.Piece("P" + std::to_string(x), {{x, 0}}, false);
    Verdict v = JudgeArrangement(bb.b, StartArrangement(bb.b));
    EXPECT_FALSE(v.won);
    EXPECT_TRUE(v.chainTooLong);
    EXPECT_EQ(v.shadowSteps, kMaxShadowStepsBeforePlan + 1);
}

TEST(SolverGates, AGateLeavesWhileItsPlateIsPressedAndItsWayIsFree) {
    //  z=1: p . . .     the gate stands at (2,0) and steps North when the plate is down
    //  z=0: . . g .
    BoardBuilder bb({"p...", "...."});
    int stool = bb.Piece("Stool", {{0, 0}}, true);
    int gate = bb.Piece("Gate", {{2, 0}}, false);
    // Piece makes an ordinary object; these fields turn it into a gate. ApplySlide then moves it
    // within the same call as the slide that presses or frees the plate.
    bb.b.objects[gate].isGate = true;
    bb.b.objects[gate].gatePlateTile = bb.At(0, 1);
    bb.b.objects[gate].gateDir = kNorth;
    bb.b.objects[gate].gateHomeTiles = {bb.At(2, 0)};
    Arrangement a = StartArrangement(bb.b);
    ASSERT_TRUE(ApplySlide(bb.b, a, {stool, kNorth}));
    EXPECT_EQ(a[gate], bb.At(2, 1));
    ASSERT_TRUE(ApplySlide(bb.b, a, {stool, kEast}));  // off the plate: the gate comes home
    EXPECT_EQ(a[gate], bb.At(2, 0));

    int blocker = bb.Piece("Blocker", {{2, 1}}, true);
    // Taken anew because the board has gained a piece that the older arrangement has no entry for.
    // It also puts the stool back at (0,0) and the gate at home.
    Arrangement b = StartArrangement(bb.b);
    ASSERT_TRUE(ApplySlide(bb.b, b, {stool, kNorth}));
    EXPECT_EQ(b[gate], bb.At(2, 0)) << "the way out is blocked";
    ASSERT_TRUE(ApplySlide(bb.b, b, {blocker, kEast}));
    EXPECT_EQ(b[gate], bb.At(2, 1)) << "freed while the plate is still down";
}
