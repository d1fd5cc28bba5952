#include <benchmark/benchmark.h>

#include <string>

#include "fire/burnable_script.h"
#include "fire/goal_object.h"
#include "fire/start_object_script.h"
#include "platform/content.h"
#include "platform/world.h"

using namespace ember;

namespace {

// A 10 x 10 board of the game's floor tiles; the start object at (0, 0), 60 stools from the
// furniture templates (burning to all four sides) on the first six rows and one more, a goal far
// away at (9, 9), and a runner so that the forerunner crosses the whole board.
std::string TenByTen() {
    std::string tiles, objects;
    int stools = 0;
    for (int z = 0; z < 10; ++z)
        for (int x = 0; x < 10; ++x) {
            if (!tiles.empty()) tiles += ",";
            tiles += R"({"name": "Tile )" + std::to_string(x) + " " + std::to_string(z) +
                     R"(", "template": "board/floor_tile", "position": [)" + std::to_string(x) +
                     ", 0, " + std::to_string(z) + "]}";
            bool stool = (z < 6 && !(x == 0 && z == 0)) || (x == 0 && z == 6);
            if (!stool) continue;
            ++stools;
            objects += R"(, {"name": "Stool )" + std::to_string(stools) +
                       R"(", "template": "furniture/stool", "position": [)" + std::to_string(x) +
                       ", 1, " + std::to_string(z) + "]}";
        }
    return R"({"nodes": [{"name": "Board", "components": [{"kind": "TileManager"}], "children": [)" +
           tiles + R"(]}, {"name": "Start Object", "template": "start_object", "position": [0, 1, 0]},
           {"name": "Goal", "template": "goal", "position": [9, 1, 9]},
           {"name": "Runner", "components": [{"kind": "CharacterMoveScript", "mySpeed": 0}]})" +
           objects + "]}";
}

}  // namespace

// A frame step in the middle of a run: the flames have covered the corner nearest the start, the
// forerunner the whole board, and every waiting neighbour of a burning stool holds the pending
// burns of the last second (one more per burning neighbour each frame, about 60 each). The goal
// is won at that moment so that the frontier stays waiting and every frame looks the same.
static void BM_FireFrameDuringARun(benchmark::State& state) {
    World world(EMBERPATH_CONTENT_DIR);
    SceneDesc desc;
    std::string err;
    if (!ParseSceneText(TenByTen(), "bench", desc, err) || !world.ActivateScene("Bench", desc, err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    for (int i = 0; i < 2; ++i) world.Step(1.0f / 60);
    world.FindBehaviour<StartObject_Script>()->StartSimulation();
    for (int i = 0; i < 60 * 3 + 30; ++i) world.Step(1.0f / 60);
    world.FindBehaviour<GoalObject>()->Goal();
    for (int i = 0; i < 90; ++i) world.Step(1.0f / 60);

    for (auto _ : state) world.Step(1.0f / 60);

    int burning = 0;
    auto all = world.FindBehaviours<Burnable_Script>();
    for (Burnable_Script* b : all) {
        burning += b->GetIsBurning();
    }
    state.counters["burnables"] = static_cast<double>(all.size());
    state.counters["burning"] = burning;
    state.counters["pendingRoutines"] = static_cast<double>(world.PendingRoutineCount());
}
BENCHMARK(BM_FireFrameDuringARun)->Unit(benchmark::kMicrosecond);
