// Drawing cost on this machine's OpenGL (llvmpipe without a GPU): a frame of the first level at
// 1280x720 offscreen against a frame that only clears and swaps, measured in the same run; and,
// from a separate process, the time from start to the first frame shown and the peak memory.
// Run with SDL_VIDEODRIVER=offscreen (bench/run does not set it; a real display works too).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <ctime>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <epoxy/gl.h>

#include "frontend/gl/frame_renderer.h"
#include "frontend/sdl/gl_window.h"
#include "platform/world.h"

using namespace ember;

namespace {

// 1280x720 unless BENCH_SIZE says otherwise ("64x36": a window so small that the rasteriser has
// almost nothing to do, which leaves the main thread's share of a frame).
struct Size {
    int width = 1280, height = 720;
};
Size BenchSize() {
    Size s;
    if (const char* v = getenv("BENCH_SIZE")) {
        int w = 0, h = 0;
        if (std::sscanf(v, "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 8192 && h <= 8192) s = {w, h};
    }
    return s;
}
const int kWidth = BenchSize().width, kHeight = BenchSize().height;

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

struct GlFixture {
    gl::GlWindow window;
    std::unique_ptr<World> world;
    std::unique_ptr<gl::FrameRenderer> renderer;
    std::string error;

    bool Open() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        gl::WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.vsync = false;
        o.hidden = true;
        if (!window.Open(o, &error)) return false;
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

GlFixture* Fixture() {
    static GlFixture* f = [] {
        auto* g = new GlFixture;
        if (!g->Open()) std::fprintf(stderr, "render bench: %s\n", g->error.c_str());
        return g;
    }();
    return f;
}

// CPU time of the whole process (the rasteriser's threads included), in milliseconds: a figure
// that other work on the machine does not inflate.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void ClearFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.1f, 0.08f, 0.15f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Wall time of `frame` followed by a swap and a finish, in milliseconds.
template <class Frame>
double TimeOneFrame(GlFixture* f, Frame frame) {
    auto t0 = std::chrono::steady_clock::now();
    frame();
    f->window.Swap();
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Runs `frame` once per iteration and reports the median frame (a machine shared with other work
// shows spikes that would drag a mean) and the whole process's CPU time per frame. With
// `againstClear`, every frame is followed by one that only clears and swaps, so that both see the
// same machine, and their medians and ratio are reported too.
template <class Frame>
void TimeFrames(benchmark::State& state, GlFixture* f, Frame frame, bool againstClear) {
    std::vector<double> frames, clears;
    double cpu = 0;
    for (auto _ : state) {
        double c0 = ProcessCpuMs();
        double ms = TimeOneFrame(f, frame);
        cpu += ProcessCpuMs() - c0;
        frames.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
        if (againstClear) clears.push_back(TimeOneFrame(f, ClearFrame));
    }
    double median = Median(frames);
    state.counters["frame_median_ms"] = median;
    state.counters["cpu_ms_per_frame"] = cpu / static_cast<double>(state.iterations());
    if (againstClear) {
        double clear = Median(clears);
        state.counters["clear_median_ms"] = clear;
        state.counters["times_clear"] = clear > 0 ? median / clear : 0;
    }
}

void DrawLevel01(benchmark::State& state) {
    GlFixture* f = Fixture();
    if (!f->renderer) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    TimeFrames(state, f, [f] { f->renderer->DrawWorld(*f->world, kWidth, kHeight); }, true);
    state.counters["meshes"] = f->renderer->Stats().meshDraws;
    state.counters["particles"] = f->renderer->Stats().particles;
}

void ClearAndSwap(benchmark::State& state) {
    GlFixture* f = Fixture();
    if (!f->renderer) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    TimeFrames(state, f, ClearFrame, false);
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
