// The marks that show a piece's fire rules: where on the board they end up, as a player would
// read them, for one-way, turned, slow, dry and ordinary pieces.
#include "presentation/piece_rule_marks.h"

#include <gtest/gtest.h>

#include "fire/burnable_script.h"
#include "platform/node.h"
#include "platform/render.h"
#include "support/board_world.h"

namespace ember {
namespace {

using testing::BoardNode;
using testing::SceneText;

std::string Piece(const std::string& name, const std::string& tmpl, int x, int z,
                  const std::string& parts, float turn = 0) {
    return R"({"name": ")" + name + R"(", "template": "furniture/)" + tmpl + R"(", "position": [)" +
           std::to_string(x) + ", 1, " + std::to_string(z) + R"(], "rotation": [0, )" +
           std::to_string(turn) + R"(, 0], "children": [)" + parts + "]}";
}

std::string Part(int i, const std::string& burnable) {
    return R"({"name": "Part )" + std::to_string(i) + R"(", "components": [{"kind": "Burnable_Script", )" +
           burnable + "}]}";
}

struct PieceRuleMarksTest : testing::BoardWorld {
    void SetUp() override {
        const std::string sides = R"("myBurnDirections": {"forward": true, "backward": true})";
        Load(SceneText({BoardNode(6, 4),
                        Piece("One Way", "stool", 1, 1, Part(0, R"("myBurnDirections": {"right": true})")),
                        Piece("Open", "stool", 2, 2, ""),
                        // Turned to run along +z, as the level maps lay long pieces.
                        Piece("Turned", "bench", 4, 0, Part(0, sides) + ", " + Part(1, sides) + ", " + Part(2, sides), -90),
                        // Slow but dry: the brackets say it all.
                        Piece("Dry", "heavy_table", 0, 3,
                              Part(0, R"("myIsBurnable": false, "myTimeToWaitBeforeBurn": 3)") + ", " +
                                  Part(1, R"("myIsBurnable": false)")),
                        Piece("Slow", "basket", 0, 0, Part(0, R"("myTimeToWaitBeforeBurn": 3)")),
                        Piece("Slow Table", "heavy_table", 2, 0,
                              Part(0, R"("myTimeToWaitBeforeBurn": 9, "myBurnDirections": {"left": true, "right": true})") +
                                  ", " + Part(1, R"("myTimeToWaitBeforeBurn": 1.2, "myBurnDirections": {"left": true, "right": true})")),
                        Piece("Barrel", "water_barrel", 3, 3, ""),
                        Piece("Chair", "chair", 5, 3, Part(0, R"("myBurnDirections": {"forward": true})")),
                        Piece("Table", "small_table", 5, 0, Part(0, R"("myBurnDirections": {"right": true})")),
                        R"({"name": "Marks", "components": [{"kind": "PieceRuleMarks"}]})"}));
        Step();
    }

    Node& PartOf(const std::string& piece, int i) {
        Node* n = world.FindNode(piece)->FindChild("Part " + std::to_string(i));
        EXPECT_NE(n, nullptr);
        return *n;
    }

    // What the part's marks show on each board side, North, East, South, West: 'o' a flame
    // arrow, 'x' an iron bar, '-' nothing; found from where the marks' vertices lie in the world.
    std::string SidesShown(Node& aPart) {
        std::string shown = "----";
        Node* marks = aPart.FindChild("Rule Marks");
        if (!marks || !marks->ActiveInHierarchy()) return shown;
        auto mesh = marks->GetBehaviour<MeshRenderer>()->Mesh();
        EXPECT_NE(mesh, nullptr);
        if (!mesh) return shown;
        for (const Vertex& v : mesh->vertices) {
            char c = v.color == meshes::kOpenSideColour ? 'o' : v.color == meshes::kClosedSideColour ? 'x' : 0;
            if (!c) continue;
            Vec3 d = marks->TransformPoint(v.position) - aPart.Position();
            int side = std::fabs(d.z) > std::fabs(d.x) ? (d.z > 0 ? 0 : 2) : (d.x > 0 ? 1 : 3);
            EXPECT_TRUE(shown[side] == '-' || shown[side] == c) << aPart.PathName() << " side " << side;
            shown[side] = c;
        }
        return shown;
    }

    // The seconds a slow part's hourglass counts, 0 without one; the hourglass must lie on the
    // part's own tile.
    int SlowShown(Node& aPart) {
        Node* marks = aPart.FindChild("Rule Marks");
        if (!marks || !marks->ActiveInHierarchy()) return 0;
        auto mesh = marks->GetBehaviour<MeshRenderer>()->Mesh();
        if (!mesh) return 0;
        bool hourglass = false;
        int notchCorners = 0;
        for (const Vertex& v : mesh->vertices) {
            Vec3 d = marks->TransformPoint(v.position) - aPart.Position();
            bool slow = v.color == meshes::kSlowColour, notch = v.color == meshes::kSlowNotchColour;
            if (slow || notch) {
                EXPECT_LT(std::max(std::fabs(d.x), std::fabs(d.z)), 0.2f) << aPart.PathName();
            }
            hourglass = hourglass || slow;
            notchCorners += notch && d.x > 0.1f;  // the column east of the glass
        }
        return hourglass ? notchCorners / 4 : 0;
    }
};

TEST_F(PieceRuleMarksTest, SidesShowTheBoardDirectionsTheFirePassesThrough) {
    struct Case {
        const char* piece;
        int part;
        const char* shown;  // North, East, South, West
        int slowSeconds = 0;  // the notches of an hourglass, 0 for none
    } cases[] = {
        {"One Way", 0, "xoxx"},
        {"Open", 0, "----"},  // the ordinary piece is left plain
        // Turned pieces keep the board's directions; the sides where the fire runs on into the
        // piece's own next part carry no mark.
        {"Turned", 0, "-xox"},
        {"Turned", 1, "-x-x"},
        {"Turned", 2, "ox-x"},
        {"Barrel", 0, "----"},
        {"Dry", 0, "----"},
        {"Slow", 0, "----", 3},
        // Very slow is capped; a fifth of a second more is the ordinary wait.
        {"Slow Table", 0, "x-xo", meshes::kMaxSlowSeconds},
        {"Slow Table", 1, "xox-"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SidesShown(PartOf(c.piece, c.part)), c.shown) << c.piece << " " << c.part;
        EXPECT_EQ(SlowShown(PartOf(c.piece, c.part)), c.slowSeconds) << c.piece << " " << c.part;
    }
}

// Above the seat, where the back does not hide the far side's arrow, and not up at the back's
// top; on a plank table's top, though the tile's middle falls in the joint between two boards.
TEST_F(PieceRuleMarksTest, MarksLieOnTheSurfaceThePieceOffersTheFire) {
    struct Case {
        const char* piece;
        float height;  // above the floor
        const char* shown;
    } cases[] = {{"Chair", 0.56f, "oxxx"}, {"Table", 0.62f, "xoxx"}};
    for (const Case& c : cases) {
        Node& part = PartOf(c.piece, 0);
        const float floor = part.Position().y - 0.5f;
        Node* marks = part.FindChild("Rule Marks");
        ASSERT_NE(marks, nullptr) << c.piece;
        EXPECT_NEAR(marks->Position().y - floor, c.height, 0.05f) << c.piece;
        EXPECT_EQ(SidesShown(part), c.shown) << c.piece;
    }
}

TEST_F(PieceRuleMarksTest, APieceThatNeverBurnsLooksItAndGetsItsWoodBackWhenItBurnsAgain) {
    auto* table = world.FindNode("Dry")->GetBehaviour<MeshRenderer>();
    EXPECT_EQ(table->mesh, meshes::DryMesh("thick_wooden_table"));
    EXPECT_NE(table->Mesh(), nullptr);
    EXPECT_EQ(table->GetMaterial().texture, "");
    for (int i : {0, 1}) {
        Node* marks = PartOf("Dry", i).FindChild("Rule Marks");
        ASSERT_NE(marks, nullptr);
        EXPECT_EQ(marks->GetBehaviour<MeshRenderer>()->mesh, meshes::kDryPartMesh);
    }
    EXPECT_EQ(world.FindNode("One Way")->GetBehaviour<MeshRenderer>()->mesh, "SM_Stool_1x1");

    // Marked again after the level changed its mind, the table is wood again and one-way.
    for (int i : {0, 1}) {
        auto* b = PartOf("Dry", i).GetBehaviour<Burnable_Script>();
        b->myIsBurnable = true;
        b->myBurnDirections = {};
        b->myBurnDirections.left = true;
    }
    world.FindNode("Marks")->GetBehaviour<PieceRuleMarks>()->LayMarks();
    EXPECT_EQ(table->mesh, "thick_wooden_table");
    EXPECT_EQ(table->GetMaterial().texture, "wood");
    EXPECT_EQ(SidesShown(PartOf("Dry", 0)), "xxxo");
    EXPECT_EQ(SidesShown(PartOf("Dry", 1)), "xxx-");
}

TEST_F(PieceRuleMarksTest, MarksRideOnTheirPartWhenItSlides) {
    ObjectOnGrid* stool = Object("One Way");
    ASSERT_TRUE(stool->CanMoveDirection(NeighborDirection::North, 1));
    stool->MoveToPosition(NeighborDirection::North, 1);
    Step(60);
    Node& part = PartOf("One Way", 0);
    EXPECT_NEAR(part.Position().z, 2, 1e-3);
    EXPECT_EQ(SidesShown(part), "xoxx");

    ObjectOnGrid* basket = Object("Slow");
    ASSERT_TRUE(basket->CanMoveDirection(NeighborDirection::North, 2));
    basket->MoveToPosition(NeighborDirection::North, 2);
    Step(60);
    EXPECT_NEAR(PartOf("Slow", 0).Position().z, 2, 1e-3);
    EXPECT_EQ(SlowShown(PartOf("Slow", 0)), 3);
}

}  // namespace
}  // namespace ember
