// The frame as it is played: a level whose shipped solution has been replayed up to lighting the
// fire, then stepped as the game steps it (fire spreading, the runner on its way, particles), each
// drawn frame paired with one that only clears and swaps (the step itself is not timed). When the run nears its end the level
// is set up again, outside the timing. The driver's pipeline counters of one such frame are
// reported where it offers them (shaded fragments and depth-test survivors per pixel,
// triangles), and the shadow passes drawn over the timed frames.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "frontend/gl/frame_renderer.h"
#include "frontend/session/input_script.h"
#include "frontend/session/session.h"
#include "gl_frame_timing.h"
#include "platform/world.h"

using namespace ember;
using namespace ember::bench;

namespace {

constexpr float kStep = 1.0f / 60.0f;
// Frames drawn from one lighting of the fire before the level is set up again: the first level's
// fire reaches its goal about six seconds after it is lit.
constexpr int kFramesPerRun = 240;

struct LiveRun {
    std::string scene;
    std::vector<ScriptCommand> lead;  // the solution up to and with the lighting of the fire
    std::unique_ptr<World> world;
    int framesLeft = 0;
    std::string error;

    bool ReadLead() {
        std::string file = std::string(EMBERPATH_CONTENT_DIR) + "/solutions/" + scene + ".input", text;
        std::vector<ScriptCommand> all;
        if (!ReadTextFile(file, text, error) || !ParseInputScript(text, file, all, error)) return false;
        for (const ScriptCommand& c : all) {
            lead.push_back(c);
            bool lights = !c.args.empty() && ((c.verb == "click" && c.args[0] == "Start Button") ||
                                              (c.verb == "tap-node" && c.args[0].rfind("Start Object", 0) == 0));
            if (lights) return true;
        }
        error = file + ": the solution never lights the fire";
        return false;
    }

    // The level from its start to half a second after the fire is lit, undrawn.
    bool SetUp() {
        world = std::make_unique<World>(EMBERPATH_CONTENT_DIR);
        world->Log().SetQuiet(true);
        world->SetScreenSize({static_cast<float>(FrameSize().width), static_cast<float>(FrameSize().height)});
        if (!world->LoadScene(scene, error)) return false;
        InputScriptPlayer player(lead, scene);
        for (int i = 0; !player.Finished(); ++i) {
            player.BeforeFrame(*world);
            if (!player.Error().empty() || i > 100000) {
                error = player.Error().empty() ? "the solution does not end" : player.Error();
                return false;
            }
            world->Step(kStep);
        }
        for (int i = 0; i < 30; ++i) world->Step(kStep);
        framesLeft = kFramesPerRun;
        return true;
    }

    // One step of the game, outside the timing; a run near its end starts again.
    bool Advance() {
        if (framesLeft <= 0 && !SetUp()) return false;
        world->Step(kStep);
        --framesLeft;
        return true;
    }
};

gl::FrameRenderer* SharedRenderer(std::string* error) {
    static std::string why;
    static gl::FrameRenderer* renderer = [] {
        if (!BenchWindow(&why)) return static_cast<gl::FrameRenderer*>(nullptr);
        auto* r = new gl::FrameRenderer(EMBERPATH_CONTENT_DIR, nullptr);
        if (!r->Init(&why)) return static_cast<gl::FrameRenderer*>(nullptr);
        return r;
    }();
    if (!renderer && error) *error = why;
    return renderer;
}

void LiveFrame(benchmark::State& state, const char* scene) {
    std::string error;
    gl::FrameRenderer* renderer = SharedRenderer(&error);
    gl::GlWindow* window = BenchWindow(&error);
    LiveRun run;
    run.scene = scene;
    if (!renderer || !window || !run.ReadLead() || !run.SetUp()) {
        state.SkipWithError((error.empty() ? run.error : error).c_str());
        return;
    }
    // The benchmark's argument: the render scale in percent, 0 for the automatic choice (which
    // starts at its ceiling on this driver and is not fed frame times here).
    RenderScaleChoice scale = RenderScaleChoice::FromSetting(static_cast<int>(state.range(0)));
    renderer->SetRenderScale(scale);
    const int w = FrameSize().width, h = FrameSize().height;
    bool ok = true;
    auto step = [&] { ok = ok && run.Advance(); };
    auto frame = [&] {
        if (ok) renderer->DrawWorld(*run.world, w, h);
    };
    int passesBefore = renderer->Stats().shadowPasses;
    int framesBefore = renderer->Stats().frames;
    TimeFrames(state, *window, frame, true, step);
    if (!ok) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    const gl::FrameStats& stats = renderer->Stats();
    state.counters["shadow_passes"] = stats.shadowPasses - passesBefore;
    state.counters["frames"] = stats.frames - framesBefore;
    state.counters["render_scale"] = stats.renderScale;
    state.counters["meshes"] = stats.meshDraws;
    step();
    PipelineCounts counts = CountPipeline(frame);
    if (counts.available) {
        double pixels = static_cast<double>(w) * h;
        state.counters["shaded_per_px"] = counts.fragmentsShaded / pixels;
        state.counters["passed_per_px"] = counts.samplesPassed / pixels;
        state.counters["triangles"] = counts.primitivesDrawn;
    }
}

void LiveLevel01(benchmark::State& state) { LiveFrame(state, "Level01_4x4Easy"); }
void LiveLevel60(benchmark::State& state) { LiveFrame(state, "Level60_TheWholeHouse"); }

}  // namespace

// At full scale and with the automatic choice.
BENCHMARK(LiveLevel01)->Arg(100)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(600)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(LiveLevel60)->Arg(100)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(600)->Repetitions(3)->ReportAggregatesOnly(true);
