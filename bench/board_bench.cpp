#include <benchmark/benchmark.h>

#include <string>

#include "board/tile_manager.h"
#include "platform/content.h"
#include "platform/world.h"

using namespace ember;

namespace {

// An 8 x 8 board of the game's floor tiles with 24 stools from the furniture templates on its
// first three rows, and a touch control with its camera: a level's board at rest.
std::string EightByEight() {
    std::string tiles, objects;
    for (int z = 0; z < 8; ++z)
        for (int x = 0; x < 8; ++x) {
            if (!tiles.empty()) tiles += ",";
            tiles += R"({"name": "Tile )" + std::to_string(x) + " " + std::to_string(z) +
                     R"(", "template": "board/floor_tile", "position": [)" + std::to_string(x) +
                     ", 0, " + std::to_string(z) + "]}";
            if (z < 3) {
                if (!objects.empty()) objects += ",";
                objects += R"({"name": "Stool )" + std::to_string(z * 8 + x) +
                           R"(", "template": "furniture/stool", "position": [)" +
                           std::to_string(x) + ", 1, " + std::to_string(z) + "]}";
            }
        }
    return R"({"nodes": [{"name": "Board", "components": [{"kind": "TileManager"}], "children": [)" +
           tiles + R"(]}, {"name": "Furniture", "children": [)" + objects + R"(]},
           {"name": "Camera Rig", "position": [3.5, 9, -3], "rotation": [55, 0, 0],
            "components": [{"kind": "TouchInputHandler", "myPlayerCamera": "Camera Rig/Main Camera"}],
            "children": [{"name": "Main Camera", "components": [{"kind": "Camera"}]}]}]})";
}

bool LoadBoard(World& world, benchmark::State& state) {
    SceneDesc desc;
    std::string err;
    if (!ParseSceneText(EightByEight(), "bench", desc, err) ||
        !world.ActivateScene("Bench", desc, err)) {
        state.SkipWithError(err.c_str());
        return false;
    }
    world.Step(1.0f / 60);  // first-frame steps: linking, snapping
    return true;
}

}  // namespace

// One frame of an 8 x 8 board with 24 grid objects at rest (target: 20 us or less).
static void BM_BoardFrameAtRest(benchmark::State& state) {
    World world{EMBERPATH_CONTENT_DIR};
    if (!LoadBoard(world, state)) return;
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["behaviours"] = static_cast<double>(world.AllBehaviours().size());
}
BENCHMARK(BM_BoardFrameAtRest)->Unit(benchmark::kMicrosecond);

// Linking the 64 tiles of an 8 x 8 board (target: 50 us or less).
static void BM_LinkSixtyFourTiles(benchmark::State& state) {
    World world{EMBERPATH_CONTENT_DIR};
    if (!LoadBoard(world, state)) return;
    TileManager* manager = world.FindBehaviour<TileManager>();
    for (auto _ : state) {
        manager->LinkTiles();
        benchmark::DoNotOptimize(manager->myTiles.data());
    }
    state.counters["tiles"] = static_cast<double>(manager->myTiles.size());
}
BENCHMARK(BM_LinkSixtyFourTiles)->Unit(benchmark::kMicrosecond);
