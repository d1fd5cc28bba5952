// What ties each gate to its plate on the board: the plate's frame, the badge on the gate's
// parts and the chevrons on the floor it steps onto, all in the plate's colour.
#include "presentation/gate_marks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "meshes/piece_marks.h"
#include "platform/node.h"
#include "platform/render.h"
#include "support/board_world.h"

namespace ember {
namespace {

using testing::BoardNode;
using testing::ObjectNode;
using testing::SceneText;
using testing::TileNode;

// The text starts with a comma because it continues a list that already has an entry. The plate is
// given by its path under Board, and the names are spliced in unescaped, so they must not contain
// quotes.
std::string Gate(const std::string& name, int x, int z, int length, const std::string& plate,
                 const std::string& way, int distance) {
    return ObjectNode(name, x, z, length, "NotMovable", 0,
                      R"(, {"kind": "PressurePlateGate", "myPressurePlate": "Board/)" + plate +
                          R"(", "myMoveDirection": ")" + way + R"(", "myMoveDistance": )" +
                          std::to_string(distance) + "}");
}

struct GateMarksTest : testing::BoardWorld {
    void SetUp() override {
        // Plates west of a 6 x 3 floor: North Plate at (-1, 2), South Plate at (-1, 0).
        const std::string plate = R"({"kind": "PressurePlate"})";
        // The order of the plates matters: North Plate comes first and takes colour 0, South Plate
        // takes colour 1. South Plate opens two gates, which shows that one colour can cover
        // several.
        Load(SceneText({BoardNode(6, 3, {TileNode("North Plate", -1, 0, 2, plate, "board/pressure_plate"),
                                         TileNode("South Plate", -1, 0, 0, plate, "board/pressure_plate")}),
                        // A two-part gate stepping east by two: its own tile (2, 1) gets no chevrons.
                        Gate("Long Gate", 1, 1, 2, "North Plate", "East", 2),
                        Gate("Short Gate", 0, 0, 1, "South Plate", "North", 1),
                        Gate("Other Gate", 5, 2, 1, "South Plate", "South", 1),
                        R"({"name": "Marks", "components": [{"kind": "GateMarks"}]})"}));
        // The marks are read only after this frame, which gives the GateMarks node its chance to
        // lay them.
        Step();
    }

    Rgba ColourOf(const Node& aMark) { return aMark.GetBehaviour<MeshRenderer>()->GetMaterial().color; }

    // The tiles (x, z) of a plate's active chevrons, each with the board step it points along.
    std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> Ways(const std::string& plate, Rgba colour) {
        // A set makes the comparison independent of child order, but it also swallows duplicates,
        // so doubled chevrons have to be caught by counting children.
        std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> ways;
        Node* holder = world.FindNode(plate)->FindChild("Gate Marks");
        // An EXPECT with its own return, since gtest's ASSERT macros can't be used in a function
        // that returns a value.
        EXPECT_NE(holder, nullptr);
        if (!holder) return ways;
        for (int i = 0; i < holder->ChildCount(); ++i) {
            Node& m = *holder->Child(i);
            // The holder also carries the plate's frame, which has another mesh and is passed over
            // here, as are inactive marks.
            if (!m.ActiveInHierarchy() || m.GetBehaviour<MeshRenderer>()->mesh != meshes::kGateWayMesh) continue;
            EXPECT_EQ(ColourOf(m), colour) << plate;
            Vec3 at = m.Position(), f = m.Forward();
            // Rounds to the nearest integer, since a cast alone would cut a tile at 2.9999 down to
            // 2 and a direction of -0.9999 to 0.
            ways.insert({{int(std::lround(at.x)), int(std::lround(at.z))},
                         {int(std::lround(f.x)), int(std::lround(f.z))}});
        }
        return ways;
    }
};

TEST_F(GateMarksTest, EachPlateAndItsGatesShareAColourAndTheChevronsShowWhereEachGateSteps) {
    const Rgba north = GateMarks::PlateColour(0), south = GateMarks::PlateColour(1);
    EXPECT_NE(north, south);
    // Each entry is a tile and then a step, both as (x, z), with north as +z. Long Gate covers (1,
    // 1) and (2, 1) and moves two east, so it newly enters (3, 1) and (4, 1). Short Gate goes from
    // (0, 0) to (0, 1), and Other Gate from (5, 2) south to (5, 1).
    struct PlateCase {
        const char* plate;
        Rgba colour;
        std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> ways;
    } plates[] = {
        {"North Plate", north, {{{3, 1}, {1, 0}}, {{4, 1}, {1, 0}}}},
        {"South Plate", south, {{{0, 1}, {0, 1}}, {{5, 1}, {0, -1}}}},
    };
    for (const PlateCase& c : plates) {
        Node* frame = world.FindNode(c.plate)->FindChild("Gate Marks")->FindChild("Frame");
        ASSERT_NE(frame, nullptr) << c.plate;
        EXPECT_EQ(frame->GetBehaviour<MeshRenderer>()->mesh, meshes::kPlateFrameMesh);
        EXPECT_EQ(ColourOf(*frame), c.colour) << c.plate;
        EXPECT_EQ(Ways(c.plate, c.colour), c.ways) << c.plate;
    }

    // Long Gate is listed twice because both of its parts carry a badge. The way is a world
    // direction, so north is (0, 0, 1).
    struct BadgeCase {
        const char* gate;
        int part;
        Rgba colour;
        Vec3 way;
    } badges[] = {
        {"Long Gate", 0, north, {1, 0, 0}},
        {"Long Gate", 1, north, {1, 0, 0}},
        {"Short Gate", 0, south, {0, 0, 1}},
        {"Other Gate", 0, south, {0, 0, -1}},
    };
    for (const BadgeCase& c : badges) {
        Node* part = world.FindNode(c.gate)->FindChild("Part " + std::to_string(c.part));
        Node* badge = part->FindChild("Gate Badge");
        ASSERT_NE(badge, nullptr) << c.gate;
        EXPECT_EQ(ColourOf(*badge), c.colour) << c.gate;
        Vec3 f = badge->Forward();
        EXPECT_NEAR(f.x, c.way.x, 1e-3f) << c.gate;
        EXPECT_NEAR(f.z, c.way.z, 1e-3f) << c.gate;
        // Compares x and z alone: the badge has to be centred on its part, while its height is
        // left open.
        EXPECT_NEAR(badge->Position().x, part->Position().x, 1e-3f) << c.gate;
        EXPECT_NEAR(badge->Position().z, part->Position().z, 1e-3f) << c.gate;
    }

    // Marked again, nothing is doubled.
    world.FindNode("Marks")->GetBehaviour<GateMarks>()->LayMarks();
    // LayMarks() has now run on a board that was already marked. Two chevrons and the frame make
    // three children, and as ChildCount() is not filtered like Ways(), leftovers that were merely
    // switched off would show here too.
    EXPECT_EQ(Ways("North Plate", north).size(), 2u);
    EXPECT_EQ(world.FindNode("North Plate")->FindChild("Gate Marks")->ChildCount(), 3);
}

}  // namespace
}  // namespace ember
