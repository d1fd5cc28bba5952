#include "board/pressure_plate.h"
#include "board/pressure_plate_gate.h"
#include "support/board_world.h"

using namespace ember;
using namespace ember::testing;

namespace {

using D = NeighborDirection;

// A w x d board whose tile at (0, 1) is the plate "Board/Plate", with a gate on (gx, gz) that
// moves `direction` by `distance` while the plate is down, plus the given objects.
std::string PlateBoard(int w, int d, int gx, int gz, const char* direction, int distance,
                       const std::vector<std::string>& objects,
                       const std::string& plateFields = "") {
    std::vector<std::string> tiles;
    for (const PictureCell& cell : PictureCells(FloorPicture(w, d))) {
        if (cell.x != 0 || cell.z != 1) {
            tiles.push_back(TileNode(TileName(cell.x, cell.z), cell.x, 0, cell.z));
            continue;
        }
        // The plate's Tile may get extra fields (a preset tile object).
        std::string components = R"({"kind": "PressurePlate"})";
        if (!plateFields.empty()) components += R"(, {"kind": "Tile", )" + plateFields + "}";
        tiles.push_back(TileNode("Plate", 0, 0, 1, components));
    }
    std::string gate = ObjectNode(
        "Gate", gx, gz, 1, "NotMovable", 0,
        R"(, {"kind": "PressurePlateGate", "myPressurePlate": "Board/Plate",
                                        "myMoveDirection": ")" +
            std::string(direction) + R"(", "myMoveDistance": )" + std::to_string(distance) + "}");
    std::vector<std::string> roots{BoardNode(tiles), gate};
    roots.insert(roots.end(), objects.begin(), objects.end());
    return SceneText(roots);
}

struct PlatesAndGates : BoardWorld {
    // Runs frames until the gate's part stands on (x, z), at most `frames`; the frames it took.
    int FramesUntilGateOn(int x, int z, int frames = 30) {
        for (int i = 1; i <= frames; ++i) {
            Step();
            if (Holder(x, z) == "Gate") return i;
        }
        return -1;
    }
    void Slide(const char* name, D direction) {
        ASSERT_TRUE(Object(name)->TryMove(direction, false)) << name;
        Object(name)->SetInPlace();
    }
    PressurePlate* Plate() { return world.FindBehaviour<PressurePlate>(); }
};

TEST_F(PlatesAndGates, AnObjectOnThePlateMovesTheGateAwayAndBack) {
    Load(PlateBoard(4, 3, 2, 1, "North", 1, {ObjectNode("Crate", 0, 0)}));
    Step();
    EXPECT_FALSE(Plate()->GetIsDown());
    EXPECT_EQ(Holder(2, 1), "Gate");

    Slide("Crate", D::North);
    // Sampled every 0.1 s of real time, then the gate's next frame step.
    int frames = FramesUntilGateOn(2, 2);
    EXPECT_GE(frames, 1);
    EXPECT_LE(frames, 8);
    EXPECT_TRUE(Plate()->GetIsDown());
    EXPECT_EQ(Holder(2, 1), "");
    Step(30);
    EXPECT_EQ(Holder(2, 2), "Gate");  // stays out while the plate is down
    EXPECT_FALSE(world.FindBehaviour<PressurePlateGate>()->myIsHome);

    Slide("Crate", D::South);
    frames = FramesUntilGateOn(2, 1);
    EXPECT_GE(frames, 1);
    EXPECT_LE(frames, 8);
    Step(12);
    EXPECT_EQ(world.FindNode("Gate")->Position(), Vec3(2, 1, 1));
    EXPECT_TRUE(world.FindBehaviour<PressurePlateGate>()->myIsHome);
}

TEST_F(PlatesAndGates, ABlockedWayKeepsTheGateWhereItIsUntilItClears) {
    Load(PlateBoard(
        4, 3, 2, 1, "North", 1,
        {ObjectNode("Crate", 0, 0), ObjectNode("Blocker", 2, 2), ObjectNode("Stool", 3, 1)}));
    Step();
    Slide("Crate", D::North);
    EXPECT_EQ(FramesUntilGateOn(2, 2, 30), -1);  // the way out is blocked
    Slide("Blocker", D::East);
    EXPECT_GT(FramesUntilGateOn(2, 2, 2), 0);  // cleared while the plate is down: out at once

    Slide("Stool", D::West);  // onto the gate's home tile
    Slide("Crate", D::South);
    EXPECT_EQ(FramesUntilGateOn(2, 1, 30), -1);  // the way home is blocked
    Slide("Stool", D::East);
    EXPECT_GT(FramesUntilGateOn(2, 1, 2), 0);
}

TEST_F(PlatesAndGates, DistanceTwoNeedsOnlyTheFarTileFree) {
    Load(PlateBoard(4, 4, 2, 0, "North", 2,
                    {ObjectNode("Crate", 0, 0), ObjectNode("Middle", 2, 1)}));
    Step();
    Slide("Crate", D::North);
    EXPECT_GT(FramesUntilGateOn(2, 2), 0);
    EXPECT_EQ(Holder(2, 1), "Middle");
    EXPECT_EQ(Holder(2, 0), "");
}

TEST_F(PlatesAndGates, SomethingOnThePlateAtLoadMovesTheGateInTheFirstFrame) {
    Load(PlateBoard(4, 3, 2, 1, "East", 1, {ObjectNode("Crate", 0, 1)}));
    EXPECT_EQ(FramesUntilGateOn(3, 1, 1), 1);
}

TEST_F(PlatesAndGates, APresetTileObjectHoldsThePlateDown) {
    Load(PlateBoard(4, 3, 2, 1, "West", 1, {R"({"name": "Rock", "position": [0, 1, 1]})"},
                    R"("myTileObject": "Rock")"));
    EXPECT_EQ(FramesUntilGateOn(1, 1, 1), 1);
    EXPECT_TRUE(Plate()->GetIsDown());
}

TEST_F(PlatesAndGates, PressedAndReleasedHoldForOneSampleAfterAChange) {
    Load(PlateBoard(4, 3, 3, 2, "South", 1, {ObjectNode("Crate", 0, 0)}));
    Step();
    EXPECT_FALSE(Plate()->GetPressed());
    Slide("Crate", D::North);
    int frames = 0;
    while (!Plate()->GetIsDown() && frames < 10) Step(), ++frames;
    EXPECT_TRUE(Plate()->GetPressed());
    Step(7);  // past the next sample
    EXPECT_TRUE(Plate()->GetIsDown());
    EXPECT_FALSE(Plate()->GetPressed());
    Slide("Crate", D::South);
    while (Plate()->GetIsDown() && frames < 30) Step(), ++frames;
    EXPECT_TRUE(Plate()->GetReleased());
    Step(7);
    EXPECT_FALSE(Plate()->GetReleased());
}

TEST_F(PlatesAndGates, ThePlateKeepsRealTimeWhateverTheTimeScale) {
    Load(PlateBoard(4, 3, 2, 1, "North", 1, {ObjectNode("Crate", 0, 0)}));
    Step();
    world.GetTime().timeScale = 0;
    Slide("Crate", D::North);
    Step(8);
    EXPECT_TRUE(Plate()->GetIsDown());
    EXPECT_EQ(Holder(2, 2), "Gate");
}

}  // namespace
