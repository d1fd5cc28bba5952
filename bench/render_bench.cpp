// Drawing cost on this machine's OpenGL (llvmpipe without a GPU): a still frame of the first level
// at 1280x720 offscreen against a frame that only clears and swaps, measured in the same run; and,
// from a separate process, the time from start to the first frame shown and the peak memory.
// The frames of a run under way are in live_frame_bench.cpp.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "frontend/gl/frame_renderer.h"
#include "gl_frame_timing.h"
#include "platform/world.h"

using namespace ember;
using namespace ember::bench;

namespace {

const int kWidth = FrameSize().width, kHeight = FrameSize().height;

// The first level when the content has it, else the test room of the rendering test.
struct Scene {
    std::string contentDir;
    std::string scene;
};

Scene PickScene() {
    if (getenv("BENCH_CONTENT")) return {getenv("BENCH_CONTENT"), getenv("BENCH_SCENE")};
    std::string content = EMBERPATH_CONTENT_DIR;
    World probe(content);
    if (probe.SceneIndex("Level01_4x4Easy") >= 0 && probe.LoadScene("Level01_4x4Easy")) {
        return {content, "Level01_4x4Easy"};
    }
    return {std::string(EMBERPATH_CONTENT_DIR) + "/../tests/render/fixture", "RenderFixture"};
}

// The level after its intro's first half second, never stepped again: the still frame.
struct StillFixture {
    gl::GlWindow* window = nullptr;
    std::unique_ptr<World> world;
    std::unique_ptr<gl::FrameRenderer> renderer;
    std::string error;

    bool Open() {
        window = BenchWindow(&error);
        if (!window) return false;
        Scene s = PickScene();
        world = std::make_unique<World>(s.contentDir);
        world->Log().SetQuiet(true);
        world->SetScreenSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
        if (!world->LoadScene(s.scene, error)) return false;
        for (int i = 0; i < 30; ++i) world->Step(1.0f / 60.0f);
        renderer = std::make_unique<gl::FrameRenderer>(EMBERPATH_CONTENT_DIR, nullptr);
        return renderer->Init(&error);
    }
};

StillFixture* Fixture() {
    static StillFixture* f = [] {
        auto* g = new StillFixture;
        if (!g->Open()) std::fprintf(stderr, "render bench: %s\n", g->error.c_str());
        return g;
    }();
    return f;
}

void DrawLevel01(benchmark::State& state) {
    StillFixture* f = Fixture();
    if (!f->renderer) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    auto frame = [f] { f->renderer->DrawWorld(*f->world, kWidth, kHeight); };
    TimeFrames(state, *f->window, frame, true);
    state.counters["meshes"] = f->renderer->Stats().meshDraws;
    state.counters["particles"] = f->renderer->Stats().particles;
}

void ClearAndSwap(benchmark::State& state) {
    StillFixture* f = Fixture();
    if (!f->renderer) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    auto frame = [] { ClearFrame(); };
    TimeFrames(state, *f->window, frame, false);
}

// Starts the game in its own process and waits for its first frame; memory is the child's peak.
void StartToFirstFrame(benchmark::State& state) {
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
        state.SkipWithError("cannot find the game binary");
        return;
    }
    self[n] = 0;
    std::string dir(self);
    dir = dir.substr(0, dir.rfind('/'));
    std::string binary = dir + "/emberpath";
    Scene s = PickScene();
    double peakMb = 0, firstMs = 0;
    for (auto _ : state) {
        int pipefd[2];
        if (pipe(pipefd) != 0) break;
        auto start = std::chrono::steady_clock::now();
        pid_t pid = fork();
        if (pid == 0) {
            dup2(pipefd[1], 2);
            close(pipefd[0]);
            setenv("EMBERPATH_MARK_FIRST_FRAME", "1", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 0);
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            std::string prefs = "/tmp/emberpath-bench-prefs-" + std::to_string(getpid());
            execl(binary.c_str(), binary.c_str(), "--content", s.contentDir.c_str(), "--scene",
                  s.scene.c_str(), "--prefs", prefs.c_str(), "--frames", "2", nullptr);
            _exit(127);
        }
        close(pipefd[1]);
        // Read stderr until the marker line arrives.
        std::string seen;
        char buf[512];
        bool marked = false;
        while (!marked) {
            ssize_t got = read(pipefd[0], buf, sizeof buf);
            if (got <= 0) break;
            seen.append(buf, static_cast<size_t>(got));
            if (seen.find("first frame shown") != std::string::npos) {
                marked = true;
                firstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            }
        }
        while (read(pipefd[0], buf, sizeof buf) > 0) {
        }
        close(pipefd[0]);
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
        if (!marked) {
            state.SkipWithError(("the game showed no frame: " + seen).c_str());
            return;
        }
        state.SetIterationTime(firstMs / 1000.0);
    }
    state.counters["first_frame_ms"] = firstMs;
    state.counters["peak_MB"] = peakMb;
}

}  // namespace

BENCHMARK(DrawLevel01)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ClearAndSwap)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
