// Where the runner stands on each piece: the height rule on the meshes we build puts its feet
// (half a unit below its node) on the piece's top on a floor-level board.
#include <gtest/gtest.h>

#include <memory>

#include "runner_board.h"
#include "platform/animator.h"
#include "platform/mesh.h"
#include "platform/render.h"

using namespace ember;
using Probe = CharacterMoveScriptProbe;

namespace {

struct Heights : ::testing::Test {
    World world{EMBERPATH_SOURCE_DIR "/content"};
    CharacterMoveScript* runner = nullptr;
    Node* from = nullptr;

    void SetUp() override {
        runner = world.CreateNode("Runner")->AddBehaviour<CharacterMoveScript>();
        from = world.CreateNode("From");
    }
    // A piece standing on a floor tile at y 0 (its node at y 1), with one part.
    Node* Piece(const std::string& mesh) {
        Node* object = world.CreateNode("Piece " + mesh);
        object->SetPosition({0, 1, 0});
        if (!mesh.empty()) object->AddBehaviour<MeshRenderer>()->mesh = mesh;
        return object->AddChild("Part 0");
    }
    float HeightOf(Node* point) {
        runner->myPath = {Ref<Node>(from), Ref<Node>(point)};
        runner->myPathIndex = 1;
        return Probe::Height(*runner, 0);
    }
};

}  // namespace

TEST_F(Heights, FeetLandOnEachPieceOfFurniture) {
    struct Row {
        const char* mesh;
        float offset;  // the height rule's own offset for the name
        float feet;    // where the runner's feet belong, above the tile's top
    } rows[] = {
        {"Shield2", -0.97f, 0.20f},          {"SM_Stool_1x1", -0.35f, 1.20f},
        {"SM_Basket_1x1", -0.15f, 0.80f},    {"table", 0, 0.50f},
        {"SM_barrel_1x2", 0, 0.50f},         {"SM_Chair_1x1", -0.84f, 0.56f},
        {"SM_bench_1x3", 0.03f, 0.47f},      {"SM_Table_1x1", -0.06f, 0.62f},
        {"SM_Table_1x3", -0.25f, 1.00f},     {"corner_couch18", -0.42f, 0.53f},
        {"SM_propShelf_1x3", -0.53f, 1.56f}, {"SM_Table_1x8", -0.13f, 0.76f},
        {"SM_taxidermy_1x2", -0.53f, 1.10f}, {"thick_wooden_table", -0.15f, 0.80f},
    };
    for (const Row& r : rows) {
        auto mesh = MeshLibrary::Get().Find(r.mesh);
        ASSERT_NE(mesh, nullptr) << r.mesh;
        const float top = 1.0f + mesh->bounds.max.y;  // world top of the piece (node at y 1)
        const float y = HeightOf(Piece(r.mesh));
        EXPECT_FLOAT_EQ(y, 1.5f * top + r.offset) << r.mesh;
        // Never sunk into the piece; the chair's back reaches a little higher than the rule
        // expects, so the runner stands a few centimetres above its seat.
        const float above = std::string(r.mesh) == "SM_Chair_1x1" ? 0.08f : 0.03f;
        const float feet = y - 0.5f - 0.5f;
        EXPECT_GE(feet, r.feet - 0.03f) << r.mesh;
        EXPECT_LE(feet, r.feet + above) << r.mesh;
    }
}

TEST_F(Heights, PiecesOutsideTheTable) {
    // Any other mesh: 1.5 x its top - 0.65.
    Node* brazier = Piece("start_object");
    const float top = brazier->Parent()->GetBehaviour<MeshRenderer>()->WorldBounds().max.y;
    EXPECT_FLOAT_EQ(HeightOf(brazier), 1.5f * top - 0.65f);

    // An animated piece: its "polySurface4" mesh has a rule of its own, anything else reads the
    // tile value (0 for a part, 1 when the point the runner is heading for is a tile).
    Node* animated = Piece("");
    Node* model = animated->Parent()->AddChild("Model");
    model->AddBehaviour<Animator>();
    auto* poly = model->AddBehaviour<MeshRenderer>();
    poly->mesh = "polySurface4";  // no such mesh: its bounds are its node
    EXPECT_FLOAT_EQ(HeightOf(animated), 1.5f * 1.0f + 0.33f - 0.65f);
    poly->mesh = "bonus_flask";
    EXPECT_FLOAT_EQ(HeightOf(animated), 0.0f);

    // Nothing to stand on: the runner's feet stay on the floor under the point.
    EXPECT_FLOAT_EQ(HeightOf(Piece("")), 1.0f);
    Node* loose = world.CreateNode("Loose");
    loose->SetPosition({3, 2, 0});
    EXPECT_FLOAT_EQ(HeightOf(loose), 2.0f);
}

using HeightsOnABoard = ember::testing::RunnerBoard;

TEST_F(HeightsOnABoard, TheGoalIsTestedOnTheCurrentPointOnly) {
    Build({"...", "SaG"});
    Node* a = N("a");
    Node* g = N("G");
    runner->myPath = {Ref<Node>(N("S")), Ref<Node>(a), Ref<Node>(g)};
    runner->myPathIndex = 2;
    EXPECT_FLOAT_EQ(Probe::Height(*runner, 0), g->Position().y + 0.35f);
    // Looking ahead to the goal from a: the goal's own mesh decides, not its y + 0.35.
    runner->myPathIndex = 1;
    float hearthTop = g->Parent()->GetBehaviour<MeshRenderer>()->WorldBounds().max.y;
    EXPECT_FLOAT_EQ(Probe::Height(*runner, 1), 1.5f * hearthTop - 0.65f);
    // A tile seen from itself: the board's first mesh is a floor tile and the board holds no
    // animated piece here, so the generic rule applies.
    runner->myPath = {Ref<Node>(N("S")), Ref<Node>(N("Tile 0 1"))};
    runner->myPathIndex = 1;
    float tileTop = N("Tile 0 0")->GetBehaviour<MeshRenderer>()->WorldBounds().max.y;
    EXPECT_FLOAT_EQ(Probe::Height(*runner, 0), 1.5f * tileTop - 0.65f);
    // A board that holds an animated piece (a bonus flask, or an Animator on the board's own
    // node) reads the tile value: the runner's feet on the tile's top.
    N("Board")->AddBehaviour<Animator>();
    EXPECT_FLOAT_EQ(Probe::Height(*runner, 0), 1.0f);
    EXPECT_NEAR(Probe::Height(*runner, 0) - 0.5f, tileTop, 0.02f);
    EXPECT_TRUE(W().Log().Lines().empty());
}
