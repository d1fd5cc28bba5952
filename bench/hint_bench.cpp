// A hint asked for in the real game on the longest level: from its start and from three boards
// scrambled by random legal slides (fixed seeds). The search runs in slices of a few
// milliseconds per frame; the figures are its total time, its longest slice and the longest
// whole frame (the rest of the world stepped as well) while it thinks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "flow/hint_script.h"
#include "flow/slide_history.h"
#include "frontend/session/input_script.h"
#include "platform/camera.h"
#include "platform/node.h"
#include "platform/world.h"
#include "solver/board_reader.h"
#include "solver/solution_script.h"

using namespace ember;

namespace {

const std::string kContent = EMBERPATH_CONTENT_DIR;
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kLevel = "Level60_TheWholeHouse";
using Clock = std::chrono::steady_clock;

bool RunScript(World& world, const std::string& script) {
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!ParseInputScript(script, "bench.input", commands, error)) return false;
    InputScriptPlayer player(std::move(commands), "bench.input");
    for (int i = 0; i < 60 * 60 && !player.Finished(); ++i) {
        player.BeforeFrame(world);
        world.Step(kFrame);
    }
    return player.Error().empty();
}

solve::Board LiveBoard(World& world) {
    solve::Board board;
    std::string error;
    solve::ReadLiveBoard(world, board, error);
    solve::ReadCamera(world, board);
    return board;
}

// Swipes a piece the player can reach the way that is free, chosen at random.
void RandomSlide(World& world, std::mt19937& random) {
    solve::Board board = LiveBoard(world);
    solve::Arrangement start = solve::StartArrangement(board);
    std::vector<solve::Slide> legal = solve::PickableSlides(board, start);
    if (legal.empty()) return;
    const solve::Slide& s = legal[std::uniform_int_distribution<size_t>(0, legal.size() - 1)(random)];
    RunScript(world, "swipe \"" + solve::AimNode(board, start, s.object) + "\" " + solve::DirName(s.dir) +
                         "\nwait 0.5\n");
}

// seed 0: the level as it opens; else that many random slides' worth of scramble.
void BM_HintSearch(benchmark::State& state) {
    const unsigned seed = static_cast<unsigned>(state.range(0));
    World world(kContent);
    world.SetWaitForLoads(true);
    world.SetScreenSize({1280, 720});
    std::string error;
    if (!world.LoadScene(kLevel, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    world.Step(kFrame);
    solve::RunIntroTour(world);
    world.Step(kFrame);
    std::mt19937 random(seed);
    // The level's start is reached again by undoing one slide.
    for (int i = 0, n = seed > 0 ? 12 : 1; i < n; ++i) RandomSlide(world, random);
    HintScript* hint = world.FindBehaviour<HintScript>();
    SlideHistory* history = SlideHistory::Find(world);
    if (!hint || !history) {
        state.SkipWithError("no help bar in the level");
        return;
    }
    double searchMs = 0, sliceMs = 0, frameMs = 0;
    int64_t frames = 0;
    bool found = false;
    for (auto _ : state) {
        // An undo and a redo stand the same board under a new version: the hint searches afresh.
        state.PauseTiming();
        if (seed > 0) {
            history->Undo();
            history->Redo();
        } else {
            if (history->CanRedo()) history->Redo();
            history->Undo();
        }
        world.Step(kFrame);
        state.ResumeTiming();
        hint->ShowHint();
        // Until the answer shows, and one frame more: the search's memory is freed in that one.
        bool answered = false;
        for (int i = 0; i < 60 * 600; ++i) {
            auto t0 = Clock::now();
            world.Step(kFrame);
            frameMs = std::max(frameMs, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            ++frames;
            if (answered) break;
            answered = hint->myState != HintScript::HintState::Waiting &&
                       hint->myState != HintScript::HintState::Thinking;
        }
        searchMs += hint->mySearchSeconds * 1000;
        sliceMs = std::max(sliceMs, hint->myLongestSliceSeconds * 1000);
        found = hint->myState == HintScript::HintState::Showing || hint->myState == HintScript::HintState::Ready;
    }
    if (!found) state.SkipWithError("the hint found no win");
    state.counters["search_ms"] = benchmark::Counter(searchMs, benchmark::Counter::kAvgIterations);
    state.counters["longest_slice_ms"] = sliceMs;
    state.counters["longest_frame_ms"] = frameMs;
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_HintSearch)->ArgName("scramble_seed")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
