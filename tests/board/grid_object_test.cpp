/*
 * Checks how grid objects slide over a board of tiles: which moves are refused, which tiles the
 * parts hold, how the glide runs frame by frame, and what happens to objects without a tile and to
 * drag particles. A swipe is played as TryMove, then SetInPlace once it is accepted, then Step to
 * run the glide; MoveToPosition is called without SetInPlace. Tiles change hands at once while the
 * node's position follows over the frames, so many tests check the two separately.
 */
#include <algorithm>

#include "support/board_world.h"
#include "platform/particles.h"

using namespace ember;
using namespace ember::testing;

namespace {

using GridObjects = BoardWorld;
using D = NeighborDirection;

TEST_F(GridObjects, DirectionHelpers) {
    EXPECT_EQ(ObjectOnGrid::NeighborDirectionToVector(D::East), Vec3(1, 0, 0));
    EXPECT_EQ(ObjectOnGrid::NeighborDirectionToVector(D::South), Vec3(0, 0, -1));
    EXPECT_EQ(ObjectOnGrid::NeighborDirectionToVector(D::West), Vec3(-1, 0, 0));
    EXPECT_EQ(ObjectOnGrid::NeighborDirectionToVector(D::North), Vec3(0, 0, 1));
    EXPECT_EQ(ObjectOnGrid::NeighborDirectionToVector(D::Invalid), Vec3(0, 0, 0));
    // Values outside the enum must fall through to the zero vector, and to Invalid when inverted
    // below, just as Invalid itself does.
    EXPECT_EQ(ObjectOnGrid::NeighborDirectionToVector(static_cast<D>(9)), Vec3(0, 0, 0));
    EXPECT_EQ(ObjectOnGrid::InvertNeighborDirection(D::East), D::West);
    EXPECT_EQ(ObjectOnGrid::InvertNeighborDirection(D::South), D::North);
    EXPECT_EQ(ObjectOnGrid::InvertNeighborDirection(D::West), D::East);
    EXPECT_EQ(ObjectOnGrid::InvertNeighborDirection(D::North), D::South);
    EXPECT_EQ(ObjectOnGrid::InvertNeighborDirection(D::Invalid), D::Invalid);
    EXPECT_EQ(ObjectOnGrid::InvertNeighborDirection(static_cast<D>(-1)), D::Invalid);
}

// A 5 x 3 board: a bench on (0..2, 1), a stool on (1, 0), a chair on (4, 1).
struct Moves : BoardWorld {
    // The tiles lie at y 0 and ObjectNode puts a piece one above, so the positions expected in
    // these tests have y 1.
    void SetUp() override {
        Load(SceneText({BoardNode(5, 3), ObjectNode("Bench", 0, 1, 3), ObjectNode("Stool", 1, 0),
                        ObjectNode("Chair", 4, 1)}));
        Step();
    }
};

TEST_F(Moves, MoveTestsAgainstTheBoard) {
    struct Case {
        const char* object;
        D direction;
        bool accepted;
        std::vector<std::pair<int, int>> tiles;  // where its parts stand afterwards
    };
    // The cases share one board and each starts where the one before left off, so their order
    // matters. The first moves the bench to x 1..3, which is why the second finds the stool at (1,
    // 0) below it and the third is stopped by the chair at x 4.
    const std::vector<Case> cases = {
        {"Bench", D::East, true, {{1, 1}, {2, 1}, {3, 1}}},  // along its length, onto its own tiles
        {"Bench", D::South, false, {{1, 1}, {2, 1}, {3, 1}}},  // the stool is in the way
        {"Bench", D::East, false, {{1, 1}, {2, 1}, {3, 1}}},   // the chair is in the way
        {"Bench", D::West, true, {{0, 1}, {1, 1}, {2, 1}}},
        {"Bench", D::West, false, {{0, 1}, {1, 1}, {2, 1}}},  // off the board
        {"Stool", D::South, false, {{1, 0}}},                 // off the board
        {"Stool", D::Invalid, false, {{1, 0}}},
        {"Chair", D::North, true, {{4, 2}}},
        {"Bench", D::North, true, {{0, 2}, {1, 2}, {2, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.object) + " " + NeighborDirectionName(c.direction));
        ObjectOnGrid* o = Object(c.object);
        Vec3 before = o->GetNode().Position();
        // With false the piece moves at once, so its position can be checked without a Step.
        bool ok = o->TryMove(c.direction, false);
        EXPECT_EQ(ok, c.accepted);
        if (ok) o->SetInPlace();
        // A refused move adds a zero vector: the piece must not have shifted at all.
        Vec3 want = before + (ok ? ObjectOnGrid::NeighborDirectionToVector(c.direction) : Vec3{});
        EXPECT_TRUE(SamePosition(o->GetNode().Position(), want));
        EXPECT_FALSE(o->myIsAnimating);
        for (size_t i = 0; i < c.tiles.size(); ++i) {
            auto [x, z] = c.tiles[i];
            // The tiles are listed in part order, and the link is checked from both ends, part to
            // tile and tile to part.
            EXPECT_EQ(o->myChildren[i]->myTile.Get(), TileAt(x, z)) << "part " << i;
            EXPECT_EQ(TileAt(x, z)->GetTileObject(), &o->myChildren[i]->GetNode());
        }
    }
    // Every tile is held by exactly the parts that stand on it.
    int held = 0;
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 5; ++x) held += TileAt(x, z)->GetTileObject() != nullptr;
    // Three bench parts, the stool and the chair make 5; a tile not released after a move would
    // raise the count.
    EXPECT_EQ(held, 5);
}

// No Step runs here: the stool already holds (2, 0) and has freed (1, 0) while its node still
// stands at x 1. Another piece can therefore be tested against the destination before the glide
// has been drawn.
TEST_F(Moves, TilesReportTheDestinationAsSoonAsTheMoveIsAccepted) {
    ObjectOnGrid* stool = Object("Stool");
    ASSERT_TRUE(stool->TryMove(D::East, true));
    stool->SetInPlace();
    EXPECT_EQ(Holder(1, 0), "");
    EXPECT_EQ(Holder(2, 0), "Stool");
    EXPECT_TRUE(stool->myIsAnimating);
    EXPECT_TRUE(SamePosition(stool->GetNode().Position(), {1, 1, 0}));  // the glide has not begun
}

// A glide of 1/6 s is ten frames of 1/60 s. Five frames bring x from 1 to about 1.5, nine leave it
// short of 2, and the tenth must land exactly on 2 and reset the fraction.
TEST_F(Moves, GlideEndsInTheTenthFrameAtSixtyFramesPerSecond) {
    ObjectOnGrid* stool = Object("Stool");
    ASSERT_TRUE(stool->TryMove(D::East, true));
    stool->SetInPlace();
    Step(5);
    float x = stool->GetNode().Position().x;
    EXPECT_GT(x, 1.2f);  // smooth step: half way in time is half way in space
    EXPECT_LT(x, 1.8f);
    Step(4);
    EXPECT_TRUE(stool->myIsAnimating);
    EXPECT_LT(stool->GetNode().Position().x, 2.0f);
    Step();
    EXPECT_FALSE(stool->myIsAnimating);
    EXPECT_EQ(stool->myAnimationFraction, 0);
    EXPECT_EQ(stool->GetNode().Position(), Vec3(2, 1, 0));
}

// The second swipe counts from the tile already held, (2, 0), so it claims (3, 0) although the
// stool is still drawn between x 1 and 2. It must end on exactly x 3, not one tile on from where
// the swipe caught it.
TEST_F(Moves, SwipeWhileGlidingComesToRestOnTheLattice) {
    ObjectOnGrid* stool = Object("Stool");
    ASSERT_TRUE(stool->TryMove(D::East, true));
    stool->SetInPlace();
    Step(4);
    Vec3 between = stool->GetNode().Position();
    ASSERT_TRUE(stool->TryMove(D::East, true));
    stool->SetInPlace();
    EXPECT_EQ(Holder(3, 0), "Stool");
    Step();
    EXPECT_GT(stool->GetNode().Position().x, between.x);  // no jump back, no jump ahead
    EXPECT_LT(stool->GetNode().Position().x, 2.0f);
    Step(10);
    EXPECT_FALSE(stool->myIsAnimating);
    EXPECT_EQ(stool->GetNode().Position(), Vec3(3, 1, 0));
}

TEST_F(Moves, MoveToPositionStartsFromTheNearestLatticePointHalvesToEven) {
    struct Case {
        float x;
        float startX;
    };
    // 2.5 tells this rounding from the usual one, which would give 3; 3.5 going up to 4 rules out
    // plain truncation.
    for (Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{1.4f, 1}}) {
        SCOPED_TRACE(c.x);
        ObjectOnGrid* chair = Object("Chair");
        // This places the node afresh for each case, so where the last glide ended has no effect
        // on the next start.
        chair->GetNode().SetPosition({c.x, 1, 1});
        chair->MoveToPosition(D::North, 1);
        EXPECT_EQ(chair->myStartPosition, Vec3(c.startX, 1, 1));
        EXPECT_EQ(chair->myEndPosition, Vec3(c.startX, 1, 2));
        // Send it back for the next case.
        chair->MoveToPosition(D::South, 1);
        // Twelve frames outlast the ten-frame glide, so no glide is left running into the next
        // case.
        Step(12);
    }
}

TEST_F(Moves, MoveToPositionJumpsAnOccupiedMiddleTileAndCarriesTheFractionOn) {
    ObjectOnGrid* stool = Object("Stool");
    Object("Chair")->MoveToPosition(D::West,
                                    3);  // over the bench's tiles: only (1, 1) must be free
    EXPECT_EQ(Holder(4, 1), "Chair");    // refused: the bench holds (1, 1)
    // This takes the bench to row 2, which frees (1, 1) and fills (1, 2), the target of the
    // stool's next try.
    ASSERT_TRUE(Object("Bench")->TryMove(D::North, false));
    Object("Bench")->SetInPlace();

    stool->MoveToPosition(D::North, 2);  // over the empty (1, 1), but the bench now holds (1, 2)
    EXPECT_EQ(Holder(1, 0), "Stool");
    EXPECT_FALSE(stool->myIsAnimating);
    // The target is free this time, so the stool takes (3, 0) at once and lets go of (1, 0).
    stool->MoveToPosition(D::East, 2);  // over (2, 0) to (3, 0)
    EXPECT_EQ(Holder(3, 0), "Stool");
    EXPECT_EQ(Holder(1, 0), "");
    Step(6);
    float fraction = stool->myAnimationFraction;
    EXPECT_GT(fraction, 0);
    // Called again mid-glide: restarts from the rounded position, the fraction runs on.
    stool->MoveToPosition(D::West, 1);
    // Six frames into the glide from x 1 to 3 the stool is nearest to x 2, so the new glide starts
    // there.
    EXPECT_EQ(stool->myStartPosition, Vec3(2, 1, 0));
    EXPECT_EQ(stool->myAnimationFraction, fraction);
    // The tile is counted from the one held, (3, 0), and the glide from the rounded position, x 2.
    // One step west therefore holds (2, 0) but comes to rest at x 1.
    EXPECT_EQ(Holder(2, 0), "Stool");
    EXPECT_EQ(stool->myEndPosition, Vec3(1, 1, 0));
    Step(12);
    EXPECT_EQ(stool->GetNode().Position(), Vec3(1, 1, 0));
}

// Callers cannot expect the nearest direction for a diagonal: north-east gives East and north-west
// gives West, yet south-west gives Invalid. The stool serves for the eastward checks because the
// chair stands in the last column.
TEST_F(Moves, DirectionToATileIsCoarseAndOneSided) {
    ObjectOnGrid* chair = Object("Chair");  // at (4, 1)
    EXPECT_EQ(chair->GetDirectionToTile(TileAt(3, 1)), D::West);
    EXPECT_EQ(chair->GetDirectionToTile(TileAt(4, 2)), D::North);
    EXPECT_EQ(chair->GetDirectionToTile(TileAt(4, 0)), D::South);
    EXPECT_EQ(chair->GetDirectionToTile(TileAt(3, 2)), D::West);     // north-west
    EXPECT_EQ(chair->GetDirectionToTile(TileAt(3, 0)), D::Invalid);  // south-west
    EXPECT_EQ(chair->GetDirectionToTile(TileAt(4, 1)), D::Invalid);  // its own tile: zero vector
    ObjectOnGrid* stool = Object("Stool");                           // at (1, 0)
    EXPECT_EQ(stool->GetDirectionToTile(TileAt(2, 0)), D::East);
    EXPECT_EQ(stool->GetDirectionToTile(TileAt(2, 1)), D::East);  // north-east
    EXPECT_EQ(chair->GetObjectSize(), ObjectOnGrid::ObjectSize::Small);
}

TEST_F(GridObjects, PartsWithoutATileRefuseAndBadGroundIsReported) {
    // "Crate" stands over a tile-layer collider that is not a tile; "Floater" over nothing.
    std::string notATile = R"({"name": "Not A Tile", "layer": 9, "position": [5, 0, 0],
                               "components": [{"kind": "BoxCollider"}]})";
    Load(SceneText(
        {BoardNode(2, 1), notATile, ObjectNode("Crate", 5, 0), ObjectNode("Floater", 9, 9)}));
    Step();
    const auto& lines = world.Log().Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "FATAL - This ObjectOnGridChild didn't find a starting tile."),
              1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "FATAL - This ObjectOnGrid didn't find a starting tile."),
              1);
    // Together with the two counts this proves that each message came once and nothing else was
    // logged.
    EXPECT_EQ(lines.size(), 2u);
    for (const char* name : {"Crate", "Floater"}) {
        ObjectOnGrid* o = Object(name);
        // A piece without a tile must refuse the move and leave no glide running.
        EXPECT_FALSE(o->TryMove(D::West, true));
        EXPECT_FALSE(o->myIsAnimating);
    }
}

// The stool is set down off centre at (3.2, 2.3, -0.1), since ObjectNode adds 1 to the given
// height of 1.3. It must snap to the raised tile at (3, 1, 0) and rest one above it, at y 2.
TEST_F(GridObjects, SnapsToItsTileAndGathersItsParts) {
    Load(SceneText({BoardNode(3, 1, {TileNode("High", 3, 1, 0)}),
                    ObjectNode("Stool", 3.2f, -0.1f, 1, "Sliding", 1.3f)}));
    Step();
    ObjectOnGrid* stool = Object("Stool");
    EXPECT_EQ(stool->GetNode().Position(), Vec3(3, 2, 0));  // tile y + 1
    ASSERT_EQ(stool->myChildren.size(), 1u);
    EXPECT_EQ(stool->myChildren[0]->myTile.Get(), TileNamed("High"));
    EXPECT_EQ(stool->myChildren[0]->myParentObject.Get(), &stool->GetNode());
}

TEST_F(GridObjects, DragParticlesStartWithTheGlideAndStopAtItsEnd) {
    // Looping is on in the template, so a copy found with looping off later shows that the end of
    // a glide switched it off.
    NodeDesc dust;
    dust.name = "Dust";
    dust.components.push_back(
        {"ParticleEmitter", {{"looping", Value(true)}, {"playOnWake", Value(true)}}});
    world.Content().AddTemplate("test/dust", dust);
    Template t;
    std::string err;
    ASSERT_TRUE(world.Content().GetTemplate("test/dust", t, err)) << err;

    Load(SceneText({BoardNode(3, 1), ObjectNode("Bench", 0, 0, 2)}));
    Step();
    ObjectOnGrid* bench = Object("Bench");
    // The scene text has no particles, so each part is given the template here, before the first
    // move.
    for (auto& part : bench->myChildren) part->myDragParticles = t;

    ASSERT_TRUE(bench->TryMove(D::East, false));  // at once: no particles
    bench->SetInPlace();
    Step();
    EXPECT_EQ(bench->myChildren[0]->mySpawnedDragParticles.Get(), nullptr);
    ASSERT_TRUE(bench->TryMove(D::West, true));
    bench->SetInPlace();
    Step();
    for (auto& part : bench->myChildren) {
        Node* copy = part->mySpawnedDragParticles.Get();
        ASSERT_NE(copy, nullptr);
        // Each part has a copy of its own as a child, which therefore travels with it.
        EXPECT_EQ(copy->Parent(), &part->GetNode());
        EXPECT_TRUE(copy->GetBehaviour<ParticleEmitter>()->GetLooping());
    }
    // One frame of the glide has already run, so ten more carry it past its end. The copy stays on
    // the part; just its looping stops.
    Step(10);
    Node* copy = bench->myChildren[1]->mySpawnedDragParticles.Get();
    EXPECT_FALSE(copy->GetBehaviour<ParticleEmitter>()->GetLooping());
    // The next glide reuses the copy and switches looping back on.
    ASSERT_TRUE(bench->TryMove(D::East, true));
    bench->SetInPlace();
    Step();
    // The same pointer as before shows that the part did not spawn a second copy.
    EXPECT_EQ(bench->myChildren[1]->mySpawnedDragParticles.Get(), copy);
    EXPECT_TRUE(copy->GetBehaviour<ParticleEmitter>()->GetLooping());
}

}  // namespace
