// The level measures on boards made in code, small enough to count their arrangements by hand.
#include <gtest/gtest.h>

#include "levels/board_builder.h"
#include "solver/measures.h"

using namespace ember::solve;
using ember::testing::BoardBuilder;

namespace {

// A stool on the plate holds the gate (home at 1,1) away south. Slid east onto the gate's home
// it keeps the gate out; north from there it bridges the start and the goal; east instead lets
// the gate home behind it, and it can never come back.
//   z=2: S . G
//   z=1: p . .
//   z=0: # . #
struct GateTrap {
    BoardBuilder bb{{"...", "p..", "#.#"}};
    int stool, gate;
    GateTrap() {
        bb.Start(0, 2);
        bb.Goal(2, 2);
        stool = bb.Piece("Stool", {{0, 1}}, true);
        gate = bb.Piece("Gate", {{1, 1}}, false, "", false);
        BoardObject& g = bb.b.objects[gate];
        g.isGate = true;
        g.gatePlateTile = bb.At(0, 1);
        g.gateDir = kSouth;
        g.gateHomeTiles = {bb.At(1, 1)};
    }
};

// A burns only east and must end beside the start; B burns only south and must end beside the
// goal, but stands behind A in a one-wide passage. A parks in the pocket north of the start,
// B goes by, A comes back.
//   z=3: # B #
//   z=2: . A #
//   z=1: S . .
//   z=0: # # G
struct ParkAndReturn {
    BoardBuilder bb{{"#.#", "..#", "...", "##."}};
    int a, b;
    ParkAndReturn() {
        bb.Start(0, 1);
        bb.Goal(2, 0);
        a = bb.Piece("A", {{1, 2}}, true, "E");
        b = bb.Piece("B", {{1, 3}}, true, "S");
    }
};

}  // namespace

TEST(LevelMeasures, AGateThatClosesBehindAPieceMakesADeadEnd) {
    GateTrap t;
    Measures m = Measure(t.bb.b);
    EXPECT_TRUE(m.complete);
    EXPECT_EQ(m.mapped, 4);
    EXPECT_EQ(m.winning, 1);
    EXPECT_EQ(m.deadEnds, 1) << "the stool shut in east of the gate";
    EXPECT_EQ(m.par, 2);
    ASSERT_EQ(m.firstSlides.size(), 1u);
    EXPECT_EQ(m.firstSlides[0].lead, SlideLead::kTowards);
    EXPECT_EQ(m.firstSlides[0].toWin, 1);
    EXPECT_EQ(m.hardest, 2);  // the start itself
    EXPECT_EQ(m.hardestArrangement, StartArrangement(t.bb.b));

    // Held still: the stool is needed; the gate, held where the plate has it, is not.
    ASSERT_EQ(m.heldStill.size(), 2u);
    for (const HeldStill& h : m.heldStill) {
        EXPECT_EQ(h.par, h.object == t.stool ? -1 : 2) << t.bb.b.objects[h.object].name;
        EXPECT_EQ(h.gate, h.object == t.gate);
    }
}

TEST(LevelMeasures, RetakesAreTheFewestOverEveryFewestSlideOrder) {
    ParkAndReturn p;
    Measures m = Measure(p.bb.b);
    ASSERT_EQ(m.par, 6);
    // A west, B south, B south, then B east and A east in either order, A south: in the order
    // with A east last but one A is taken up twice and B once; the other takes A up once.
    EXPECT_EQ(m.orders, 2);
    EXPECT_EQ(m.fewestRuns, 3);
    EXPECT_EQ(m.retakes, 1);
    // Holding either still leaves no win; the map agrees with a search of the held board.
    for (const HeldStill& h : m.heldStill) {
        EXPECT_EQ(h.par, -1);
        EXPECT_EQ(ParHeldStill(p.bb.b, {h.object}), -1);
    }
}

TEST(LevelMeasures, AMapThatStopsShortSaysSo) {
    ParkAndReturn p;
    Measures m = Measure(p.bb.b, {}, 3);
    EXPECT_FALSE(m.complete);
    EXPECT_EQ(m.mapped, 3);
    EXPECT_EQ(m.par, -1) << "no win within three arrangements";
    EXPECT_EQ(m.retakes, -1);
    // Held still is asked of the search within the same budget: with A still, B cannot move and
    // the search sees everything; with B still, A wanders beyond the budget.
    for (const HeldStill& h : m.heldStill) {
        EXPECT_EQ(h.par, -1);
        EXPECT_EQ(h.bounded, h.object == p.b) << p.bb.b.objects[h.object].name;
    }
}
