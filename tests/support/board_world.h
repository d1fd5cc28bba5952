// A world for board tests: it activates a scene drawn as text (board_picture.h) and finds the
// board's tiles and grid objects by name.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "board/object_on_grid.h"
#include "board/object_on_grid_child.h"
#include "board/tile.h"
#include "board/tile_manager.h"
#include "platform/content.h"
#include "platform/world.h"
#include "support/board_picture.h"

namespace ember::testing {

struct BoardWorld : ::testing::Test {
    World world{EMBERPATH_CONTENT_DIR};

    void Load(const std::string& text) {
        SceneDesc desc;
        std::string err;
        ASSERT_TRUE(ParseSceneText(text, "scenes/Test.scene", desc, err)) << err;
        ASSERT_TRUE(world.ActivateScene("Test", desc, err)) << err;
    }
    void Step(int frames = 1, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    Tile* TileAt(int x, int z) { return TileNamed(TileName(x, z)); }
    Tile* TileNamed(const std::string& name) {
        Node* n = world.FindNode(name);
        return n ? n->GetBehaviour<Tile>() : nullptr;
    }
    ObjectOnGrid* Object(const std::string& name) {
        Node* n = world.FindNode(name);
        return n ? n->GetBehaviour<ObjectOnGrid>() : nullptr;
    }
    // Name of the grid object whose part stands on the tile, or "" when it is free.
    std::string Holder(int x, int z) {
        Tile* t = TileAt(x, z);
        Node* parent = t ? t->GetTileObjectParent() : nullptr;
        return parent ? parent->name : "";
    }
};

}  // namespace ember::testing
