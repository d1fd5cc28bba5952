// The level set: the solver proving every level, and a level's solution played headless.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "frontend/session/input_script.h"
#include "platform/world.h"
#include "solver/level_set.h"

using namespace ember;
using namespace ember::solve;

namespace {
const std::string kContent = EMBERPATH_CONTENT_DIR;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

// Runs `one` on every level after the tutorial in a fresh world each iteration; the number of
// levels, or 0 once `one` has refused a level (the benchmark is then skipped with its word).
template <class One>
size_t ForEveryLevel(benchmark::State& state, One one) {
    size_t levels = 0;
    for (auto _ : state) {
        World world(kContent);
        std::vector<std::string> names = LevelNames(world);
        levels = names.size();
        for (const auto& name : names) {
            std::string error;
            if (!one(world, name, error)) {
                state.SkipWithError((name + ": " + error).c_str());
                return 0;
            }
        }
    }
    return levels;
}

// Every level after the tutorial: load its scene, read the board, search until the fewest win
// and the fewest win with every bonus are found.
static void BM_SolveWholeLevelSet(benchmark::State& state) {
    int64_t explored = 0;
    double searchSeconds = 0;
    size_t levels = ForEveryLevel(state, [&](World& world, const std::string& name, std::string& error) {
        LevelReport r;
        if (!SolveLevel(world, name, r, error) || !r.result.fewest.found) return false;
        explored += r.result.explored;
        searchSeconds += r.result.seconds;
        return true;
    });
    state.counters["levels"] = static_cast<double>(levels);
    state.counters["arrangements"] =
        benchmark::Counter(static_cast<double>(explored), benchmark::Counter::kAvgIterations);
    state.counters["arrangements/s"] = benchmark::Counter(static_cast<double>(explored) / searchSeconds);
}
BENCHMARK(BM_SolveWholeLevelSet)->Unit(benchmark::kMillisecond);

// Every level measured as `emberpath-solve --all --measures` does: the map of every reachable
// arrangement, each piece and gate held still, the fewest-slide orders and retakes.
static void BM_MeasureWholeLevelSet(benchmark::State& state) {
    int64_t mapped = 0;
    size_t levels = ForEveryLevel(state, [&](World& world, const std::string& name, std::string& error) {
        LevelMeasures m;
        if (!MeasureLevel(world, name, kContent + "/../tools/levelgen/maps", m, error)) return false;
        mapped += m.measures.mapped;
        return true;
    });
    state.counters["levels"] = static_cast<double>(levels);
    state.counters["arrangements mapped"] =
        benchmark::Counter(static_cast<double>(mapped), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MeasureWholeLevelSet)->Unit(benchmark::kMillisecond)->Iterations(3);

// A level's committed solution played from the scene load to the win, as `--headless --input`
// does; "x real time" is game seconds per wall-clock second. Cold: a new world each time (its
// sound clips decoded again); warm: one world that loads the level again each time, as a game
// does when the player restarts or moves on.
static void BM_ReplaySolution(benchmark::State& state, const std::string& level, bool warm) {
    std::string file = kContent + "/solutions/" + level + ".input";
    std::string text = ReadFile(file);
    double gameSeconds = 0, wallSeconds = 0;
    auto kept = std::make_unique<World>(kContent);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        if (!warm) kept = std::make_unique<World>(kContent);
        World& world = *kept;
        world.SetWaitForLoads(true);
        double start = world.GetTime().time;
        std::string error;
        std::vector<ScriptCommand> commands;
        if (!world.LoadScene(level, error) || !ParseInputScript(text, file, commands, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        InputScriptPlayer player(std::move(commands), file);
        while (!player.Finished()) {
            player.BeforeFrame(world);
            world.Step(1.0f / 60.0f);
        }
        gameSeconds += world.GetTime().time - start;
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["game s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["x real time"] = gameSeconds / wallSeconds;
}
BENCHMARK_CAPTURE(BM_ReplaySolution, Level02Cold, std::string("Level02_FirstSlide"), false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReplaySolution, Level60Cold, std::string("Level60_TheWholeHouse"), false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReplaySolution, Level02Warm, std::string("Level02_FirstSlide"), true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReplaySolution, Level40Warm, std::string("Level40_TheGatehouse"), true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReplaySolution, Level60Warm, std::string("Level60_TheWholeHouse"), true)
    ->Unit(benchmark::kMillisecond);

// The fixed part of a replay: a world, the level's scene and its first frame.
static void BM_LoadLevel(benchmark::State& state) {
    for (auto _ : state) {
        World world(kContent);
        std::string error;
        world.LoadScene("Level60_TheWholeHouse", error);
        world.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond);
