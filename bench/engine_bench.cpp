#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/animator.h"
#include "platform/content.h"
#include "platform/particles.h"
#include "platform/routine.h"
#include "platform/world.h"

using namespace ember;

namespace {

struct Waiter : Behaviour {
    Routine WaitOnce(float seconds) { co_await WaitSeconds(seconds); }
};

const char* kLevel = "Level01_4x4Easy";

bool LevelExists() {
    return std::filesystem::exists(std::string(EMBERPATH_CONTENT_DIR) + "/scenes/" + kLevel + ".scene");
}

// A stand-in level when the real one is not there: a 6x6 board of nodes with renderers.
SceneDesc GeneratedLevel() {
    SceneDesc s;
    s.name = "Generated";
    NodeDesc board;
    board.name = "Board";
    for (int i = 0; i < 36; ++i) {
        NodeDesc tile;
        tile.name = "Tile " + std::to_string(i % 6) + " " + std::to_string(i / 6);
        tile.position = Vec3{static_cast<float>(i % 6), 0, static_cast<float>(i / 6)};
        tile.components.push_back({"MeshRenderer", {{"mesh", "floor_tile"}}});
        board.children.push_back(tile);
    }
    s.roots.push_back(board);
    return s;
}

bool LoadLevel(World& world, std::string& error) {
    if (LevelExists()) return world.LoadScene(kLevel, error);
    return world.ActivateScene("Generated", GeneratedLevel(), error);
}

}  // namespace

// 10,000 routines waiting on game time, all falling due in the same frame.
static void BM_TenThousandDueRoutinesInOneFrame(benchmark::State& state) {
    World world("/nonexistent");
    auto* w = world.CreateNode("Waiters")->AddBehaviour<Waiter>();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 10000; ++i) w->StartRoutine(w->WaitOnce(0.01f));
        world.Step(0.001f);  // first frame: none due yet
        state.ResumeTiming();
        world.Step(0.02f);
    }
    state.counters["left"] = static_cast<double>(world.PendingRoutineCount());
}
BENCHMARK(BM_TenThousandDueRoutinesInOneFrame)->Unit(benchmark::kMicrosecond);

// The first level from its file to the end of its first frame (templates cached after the first
// round, as in play after the first visit).
static void BM_LoadLevelToFirstFrame(benchmark::State& state) {
    World world(EMBERPATH_CONTENT_DIR);
    world.Log().SetQuiet(true);
    std::string error;
    for (auto _ : state) {
        if (!LoadLevel(world, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        world.Step(1.0f / 60.0f);
    }
    state.counters["nodes"] = world.LiveNodeCount();
    state.SetLabel(LevelExists() ? kLevel : "generated");
}
BENCHMARK(BM_LoadLevelToFirstFrame)->Unit(benchmark::kMicrosecond);

// The same in a fresh world each time: every template parsed and trial-built.
static void BM_LoadLevelColdToFirstFrame(benchmark::State& state) {
    std::string error;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>(EMBERPATH_CONTENT_DIR);
        world->Log().SetQuiet(true);
        state.ResumeTiming();
        if (!LoadLevel(*world, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        world->Step(1.0f / 60.0f);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLevelColdToFirstFrame)->Unit(benchmark::kMicrosecond);

// A frame of 500 idle emitters (their effects switched on but silent) and 100 playing animators.
static void BM_IdleEmittersAndPlayingAnimators(benchmark::State& state) {
    World world("/nonexistent");
    auto asset = std::make_shared<AnimatorController>();
    std::string error;
    ParseAnimatorText(R"({"states": [{"name": "Bob", "loop": true, "clip": {"tracks": [
        {"path": "", "property": "position", "keys": [[0, 0, 0, 0], [0.5, 0, 1, 0], [1, 0, 0, 0]]},
        {"path": "", "property": "rotation", "keys": [[0, 0, 0, 0], [1, 0, 360, 0]]}]}}]})",
                      "bench.anim", *asset, error);
    for (int i = 0; i < 500; ++i) {
        auto* e = world.CreateNode("Effect")->AddBehaviour<ParticleEmitter>();
        e->Stop();
    }
    for (int i = 0; i < 100; ++i)
        world.CreateNode("Bobber")->AddBehaviour<Animator>()->SetController(asset);
    world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_IdleEmittersAndPlayingAnimators)->Unit(benchmark::kMicrosecond);
