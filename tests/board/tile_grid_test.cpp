/*
 * Checks the tiles of a board in small scenes built as text: which neighbours they link to, how
 * they judge the object standing on them, how a hover tint is undone, and how a bonus tile drives
 * its flask. The link test makes a separate world for each table row, while the other tests load
 * one scene into the fixture's world. From there they call tile and flask methods directly,
 * stepping frames where a result needs time to appear. Handles such as a tile's object or its
 * flask are read back through the tile, so they reflect what the tile itself holds.
 */
#include <map>

#include "board/bonus_prefab_script.h"
#include "support/board_world.h"
#include "platform/animator.h"
#include "platform/particles.h"
#include "platform/render.h"

using namespace ember;
using namespace ember::testing;

namespace {

using TileGrid = BoardWorld;

// One row of the link table. Tiles are a vector because their order matters when two share a cell;
// the expectations are keyed by name and may leave a tile out, as "First" is in the duplicate row.
struct LinkCase {
    const char* what;
    std::vector<std::pair<const char*, Vec3>> tiles;  // in hierarchy order
    // tile -> expected neighbour in each direction (East, South, West, North); "" for none
    std::map<std::string, std::array<std::string, 4>> expect;
};

TEST_F(TileGrid, LinksNeighboursByTruncatedPositionInHierarchyOrder) {
    const std::vector<LinkCase> cases = {
        {"2.9 and 3.0 truncate to neighbouring columns",
         {{"A", {2.9f, 0, 0}}, {"B", {3.0f, 0, 0}}},
         {{"A", {"B", "", "", ""}}, {"B", {"", "", "A", ""}}}},
        {"-0.4 and 0.3 share column 0 and are not linked; -1.0 links to 0.0",
         {{"A", {-0.4f, 0, 0}}, {"B", {0.3f, 0, 0}}, {"C", {-1.0f, 0, 0}}},
         {{"A", {"", "", "C", ""}}, {"B", {"", "", "C", ""}}, {"C", {"A", "", "", ""}}}},
        {"a duplicate cell: the first in hierarchy order is everyone's neighbour",
         {{"First", {1, 0, 1}},
          {"Second", {1.5f, 0, 1.2f}},
          {"West", {0, 0, 1}},
          {"South", {1, 0, 0}}},
         {{"West", {"First", "", "", ""}},
          {"South", {"", "", "", "First"}},
          {"Second", {"", "South", "West", ""}}}},
        {"a raised tile links like any other; edges read as none",
         {{"Floor", {0, 0, 0}}, {"Raised", {1, 1, 0}}, {"North", {1, 0, 1}}},
         {{"Floor", {"Raised", "", "", ""}},
          {"Raised", {"", "", "Floor", "North"}},
          {"North", {"", "Raised", "", ""}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world per row keeps tiles of earlier rows from being found by name or counted by
        // the manager lookup below.
        World w{EMBERPATH_CONTENT_DIR};
        std::vector<std::string> tiles;
        for (auto& [name, p] : c.tiles) tiles.push_back(TileNode(name, p.x, p.y, p.z));
        SceneDesc desc;
        std::string err;
        ASSERT_TRUE(ParseSceneText(SceneText({BoardNode(tiles)}), "t", desc, err)) << err;
        ASSERT_TRUE(w.ActivateScene("T", desc, err)) << err;
        w.Step(1.0f / 60);
        // Counts duplicates too: a tile that loses its cell to an earlier one is still listed, and
        // still has neighbours of its own.
        EXPECT_EQ(w.FindBehaviour<TileManager>()->myTiles.size(), c.tiles.size());
        for (auto& [name, want] : c.expect) {
            Tile* t = w.FindNode(name)->GetBehaviour<Tile>();
            // The cast ties the column order of `expect` to the enum's values: 0 East, 1 South, 2
            // West, 3 North. Reordering the enum would break the table.
            for (int d = 0; d < 4; ++d) {
                Tile* n = t->GetNeighborTile(static_cast<NeighborDirection>(d));
                EXPECT_EQ(n ? n->GetNode().name : "", want[d])
                    << name << " " << NeighborDirectionName(static_cast<NeighborDirection>(d));
            }
            EXPECT_EQ(t->GetNeighborTile(NeighborDirection::Invalid), nullptr);
        }
    }
}

TEST_F(TileGrid, HasDifferentObjectTellsOwnPartsFromOthers) {
    // Tile 2 0 holds a preset node under "Loose"; Tile 3 0 a preset node with no parent.
    std::string loose =
        R"({"name": "Loose", "children": [{"name": "Crate", "position": [2, 1, 0]}]},
                           {"name": "Lone Crate", "position": [3, 1, 0]})";
    std::string board = BoardNode(4, 1);
    // The bench is two tiles long from column 0, so it holds Tile 0 0 and Tile 1 0. `loose` is two
    // nodes joined by a comma, so this one entry adds two roots.
    Load(SceneText({board, ObjectNode("Bench", 0, 0, 2), loose}));
    TileAt(2, 0)->SetTileObject(world.FindNode("Crate"));
    TileAt(3, 0)->SetTileObject(world.FindNode("Lone Crate"));
    Node* bench = world.FindNode("Bench");
    Node* lone = world.FindNode("Lone Crate");

    EXPECT_FALSE(TileAt(1, 0)->HasDifferentObject(bench));  // its own part
    EXPECT_TRUE(TileAt(2, 0)->HasDifferentObject(bench));   // another parent
    EXPECT_TRUE(TileAt(3, 0)->HasDifferentObject(bench));   // parentless: blocks others ...
    EXPECT_FALSE(TileAt(3, 0)->HasDifferentObject(lone));   // ... but not itself
    // With no parent to report, the object stands for itself, which is why the lone crate does not
    // block itself.
    EXPECT_EQ(TileAt(3, 0)->GetTileObjectParent(), lone);
    TileAt(1, 0)->ClearTileObject();
    EXPECT_FALSE(TileAt(1, 0)->HasDifferentObject(world.FindNode("Loose")));  // empty
    EXPECT_EQ(TileAt(1, 0)->GetTileObjectParent(), nullptr);

    // A destroyed tile object reads as none.
    world.Destroy(world.FindNode("Loose"));
    // Destroying the parent takes its child crate along. Nobody clears Tile 2 0, so the tile has
    // to notice the loss by itself.
    Step();
    EXPECT_EQ(TileAt(2, 0)->GetTileObject(), nullptr);
    EXPECT_FALSE(TileAt(2, 0)->HasDifferentObject(bench));
}

TEST_F(TileGrid, HoverTintRestoresTheColourReadAtWake) {
    Load(SceneText({BoardNode(2, 1)}));
    Tile* t = TileAt(0, 0);
    Material& m = t->GetNode().GetBehaviour<MeshRenderer>()->GetMaterial();
    // A copy, not a reference, so it keeps the starting colour while `m` changes below.
    Rgba start = m.GetColor("_Color");
    t->SetIsHovered(true);
    EXPECT_EQ(m.GetColor("_Color"), Rgba(0, 1, 0, 0.4f));
    // Changed during the hover so that ending it must bring back the stored colour, not keep
    // whatever the material holds by then.
    m.SetColor("_Color", {0.1f, 0.2f, 0.3f, 1});
    t->SetIsHovered(false);
    EXPECT_EQ(m.GetColor("_Color"), start);
    // The other tile's copy is untouched.
    EXPECT_EQ(
        TileAt(1, 0)->GetNode().GetBehaviour<MeshRenderer>()->GetMaterial().GetColor("_Color"),
        start);
}

TEST_F(TileGrid, BonusTileSpawnsItsFlaskWhichSparklesThenExplodes) {
    std::string bonus = R"({"name": "Bonus", "template": "board/bonus_tile", "position": [1, 0, 0],
                            "rotation": [0, 90, 0], "components": [{"kind": "Tile", "myRotation": 30}]})";
    Load(SceneText({BoardNode(1, 1, {bonus})}));
    Step();
    Tile* t = TileNamed("Bonus");
    ASSERT_TRUE(t->GetIsBonusTile());
    Node* flask = t->myBonusPrefab.Get();
    ASSERT_NE(flask, nullptr);
    EXPECT_EQ(flask->Parent(), &t->GetNode());
    EXPECT_TRUE(SamePosition(flask->Position(), {1, 2, 0}));
    // The tile's own turn of 90 plus its `myRotation` of 30 gives 120 degrees.
    EXPECT_NEAR(flask->Rotation().EulerAngles().y, 120, 1e-3);
    EXPECT_FALSE(TileAt(0, 0)->GetIsBonusTile());
    EXPECT_EQ(TileAt(0, 0)->myBonusPrefab.Get(), nullptr);

    auto* script = flask->GetBehaviour<BonusPrefabScript>();
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(script->mySparkleParticles->IsEmitting());
    EXPECT_TRUE(script->myGreenBubble->IsEmitting());
    EXPECT_FALSE(script->myExplosionParticles->IsEmitting());
    // Lets some sparkles be born first; otherwise finding none after the explosion would prove
    // nothing.
    Step(20);
    size_t sparklesInTheAir = script->mySparkleParticles->Particles().size();
    EXPECT_GT(sparklesInTheAir, 0u);

    t->PlayExplosion();
    EXPECT_TRUE(script->myExplosionParticles->IsEmitting());
    EXPECT_FALSE(script->mySparkleParticles->IsEmitting());
    EXPECT_TRUE(script->myGreenBubble->IsEmitting());  // bubbles are not the sparkle emitter
    EXPECT_EQ(script->myAnimator->CurrentStateName(), "BonusFlaskAnimation");
    // Stopping the emitter leaves live particles to run out their time, so the check for none
    // waits these frames.
    Step(120);
    EXPECT_TRUE(script->mySparkleParticles->Particles().empty());  // faded out, none new
    EXPECT_TRUE(
        SamePosition(flask->Position(), {1, 2, 0}));  // the flask's mesh moved, not the root
    // Played out, the burst is still there: the tile lit again bursts again.
    ASSERT_TRUE(script->myExplosionParticles);
    // The burst must have ended by itself here, or the check after the second call would pass on
    // the first burst.
    EXPECT_FALSE(script->myExplosionParticles->IsEmitting());
    t->PlayExplosion();
    EXPECT_TRUE(script->myExplosionParticles->IsEmitting());

    // A plain tile has no flask to explode.
    TileAt(0, 0)->PlayExplosion();
}

TEST_F(TileGrid, FlaskWithoutBubblesStillSparkles) {
    std::string bonus =
        R"({"name": "Bonus", "template": "board/bonus_tile", "position": [1, 0, 0]})";
    Load(SceneText({BoardNode(1, 1, {bonus})}));
    // Strip the bubbles from this flask before its first-frame step.
    Step();
    auto* script = TileNamed("Bonus")->myBonusPrefab->GetBehaviour<BonusPrefabScript>();
    // The step above has already started the sparkles. They are stopped so that the check below
    // can only pass if `FirstFrame` starts them again.
    script->mySparkleParticles->Stop();
    script->myBlueBubble = nullptr;
    script->myGreenBubble = nullptr;
    script->myRedBubble = nullptr;
    // Called by hand to repeat the start-up with all three bubble fields null; the explosion below
    // then runs with them null as well.
    script->FirstFrame();
    EXPECT_TRUE(script->mySparkleParticles->IsEmitting());
    TileNamed("Bonus")->PlayExplosion();
    EXPECT_TRUE(script->myExplosionParticles->IsEmitting());
}

}  // namespace
