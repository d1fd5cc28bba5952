#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../tests/character/runner_scene.h"
#include "character/character_move_script.h"
#include "fire/start_object_script.h"
#include "platform/content.h"
#include "platform/world.h"

namespace ember {
struct CharacterMoveScriptProbe {
    static void EndCheck(CharacterMoveScript& c) { c.RunEndCheck(); }
};
}  // namespace ember

using namespace ember;

namespace {

// A 10x10 board: the start object in the south-west corner and 60 burnables snaking north from
// it row by row; the goal either beside the last of them (a win) or in the far corner (a dead end).
std::vector<std::string> TenByTen(bool winnable) {
    std::vector<std::string> rows(10, std::string(10, '.'));  // rows[0] is the north edge
    auto at = [&](int x, int z) -> char& { return rows[9 - z][x]; };
    at(0, 0) = 'S';
    int placed = 0;
    for (int z = 0; z < 10 && placed < 60; ++z)
        for (int i = 0; i < 10 && placed < 60; ++i) {
            int x = z % 2 == 0 ? i : 9 - i;
            if (at(x, z) != '.') continue;
            at(x, z) = static_cast<char>('a' + placed % 26);
            ++placed;
        }
    if (winnable)
        at(1, 6) = 'G';
    else
        at(9, 9) = 'G';
    return rows;
}

void EndCheck(benchmark::State& state, bool winnable) {
    World world(EMBERPATH_CONTENT_DIR);
    SceneDesc desc;
    std::string err;
    if (!ParseSceneText(testing::RunnerSceneText(TenByTen(winnable), 2, false), "bench", desc, err) ||
        !world.ActivateScene("Bench", desc, err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    world.Step(1 / 60.f);
    auto* runner = world.FindBehaviour<CharacterMoveScript>();
    world.FindBehaviour<StartObject_Script>()->myIsStarted = true;
    for (int i = 0; i < 120; ++i) world.Step(1 / 60.f);  // the shadow spread covers the snake
    for (auto _ : state) {
        runner->myPath.clear();
        runner->myPlayerDoesnotWinState = false;
        CharacterMoveScriptProbe::EndCheck(*runner);
        benchmark::DoNotOptimize(runner->myPath.data());
    }
    state.counters["burnables"] = static_cast<double>(runner->myBurnableObjects.size());
    state.counters["path"] = static_cast<double>(runner->myPath.size());
}

}  // namespace

// The runner's end check on a 10x10 board with 60 burnables (target: 100 us or less).
static void BM_EndCheckWinning(benchmark::State& state) { EndCheck(state, true); }
static void BM_EndCheckDeadEnd(benchmark::State& state) { EndCheck(state, false); }
BENCHMARK(BM_EndCheckWinning)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EndCheckDeadEnd)->Unit(benchmark::kMicrosecond);
