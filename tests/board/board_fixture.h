// Small boards built from scene text, for the board and control tests.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "board/object_on_grid.h"
#include "board/object_on_grid_child.h"
#include "board/tile.h"
#include "board/tile_manager.h"
#include "platform/content.h"
#include "platform/world.h"

namespace ember::testing {

inline std::string Num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

inline std::string TileNode(const std::string& name, float x, float y, float z,
                            const std::string& extraComponents = "") {
    return R"({"name": ")" + name + R"(", "layer": 9, "position": [)" + Num(x) + ", " + Num(y) +
           ", " + Num(z) +
           R"(], "components": [{"kind": "Tile"}, {"kind": "BoxCollider", "size": [1, 1, 1]},
              {"kind": "MeshRenderer", "mesh": "floor_tile", "color": [0.5, 0.4, 0.3, 1]})" +
           extraComponents + "]}";
}

// A grid object of `length` parts along its local +x, resting on the tile at (x, z) of height y.
inline std::string ObjectNode(const std::string& name, float x, float z, int length = 1,
                              const std::string& moveType = "Sliding", float y = 0,
                              const std::string& extraComponents = "") {
    std::string parts;
    for (int i = 0; i < length; ++i) {
        if (i) parts += ", ";
        parts +=
            R"({"name": "Part )" + std::to_string(i) + R"(", "position": [)" + std::to_string(i) +
            R"(, 0, 0], "components": [{"kind": "ObjectOnGridChild"}, {"kind": "BoxCollider"}]})";
    }
    return R"({"name": ")" + name + R"(", "position": [)" + Num(x) + ", " + Num(y + 1) + ", " +
           Num(z) + R"(], "components": [{"kind": "ObjectOnGrid", "myMoveType": ")" + moveType +
           "\"}" + extraComponents + R"(], "children": [)" + parts + "]}";
}

// A w x d board of floor tiles named "Tile X Z" under a "Board" node with the tile manager.
inline std::string BoardNode(int w, int d, const std::vector<std::string>& extraTiles = {}) {
    std::string tiles;
    for (int z = 0; z < d; ++z)
        for (int x = 0; x < w; ++x) {
            if (!tiles.empty()) tiles += ",\n";
            tiles += TileNode("Tile " + std::to_string(x) + " " + std::to_string(z), x, 0, z);
        }
    for (auto& t : extraTiles) tiles += (tiles.empty() ? "" : ",\n") + t;
    return R"({"name": "Board", "components": [{"kind": "TileManager"}], "children": [)" + tiles +
           "]}";
}

inline std::string SceneText(const std::vector<std::string>& roots) {
    std::string s = R"({"nodes": [)";
    for (size_t i = 0; i < roots.size(); ++i) s += (i ? ",\n" : "") + roots[i];
    return s + "]}";
}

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
    Tile* TileAt(int x, int z) {
        Node* n = world.FindNode("Tile " + std::to_string(x) + " " + std::to_string(z));
        return n ? n->GetBehaviour<Tile>() : nullptr;
    }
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
