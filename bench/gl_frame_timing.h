// What the frame benchmarks share: one hidden offscreen window with its GL context, a frame that
// only clears and swaps, the timing of one frame, and the driver's pipeline counters.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "frontend/sdl/gl_window.h"

namespace ember::bench {

// 1280x720 unless BENCH_SIZE says otherwise ("64x36": a window so small that the rasteriser has
// almost nothing to do, which leaves the main thread's share of a frame).
struct BenchSize {
    int width = 1280, height = 720;
};
BenchSize FrameSize();

// The one window of the run (opened on first use); null with the reason when none opens.
gl::GlWindow* BenchWindow(std::string* error);

void ClearFrame();
// Wall time of `frame` followed by a swap and a finish, in milliseconds.
double TimeOneFrame(gl::GlWindow& window, void (*frame)(void*), void* context);
double Median(std::vector<double> v);
// CPU time of the whole process (the rasteriser's threads included), in milliseconds.
double ProcessCpuMs();

// Times `frame` once per iteration and reports the median (a machine shared with other work
// shows spikes that would drag a mean) and the process's CPU time per frame. With
// `againstClear`, every frame is followed by one that only clears and swaps, so that both see the
// same machine; their medians and ratio are reported too. `prepare` runs before each frame,
// outside the timing.
template <class Frame, class Prepare>
void TimeFrames(benchmark::State& state, gl::GlWindow& window, Frame& frame, bool againstClear,
                Prepare prepare) {
    auto call = [](void* f) { (*static_cast<Frame*>(f))(); };
    std::vector<double> frames, clears;
    double cpu = 0;
    for (auto _ : state) {
        prepare();
        double c0 = ProcessCpuMs();
        double ms = TimeOneFrame(window, call, &frame);
        cpu += ProcessCpuMs() - c0;
        frames.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
        if (againstClear) clears.push_back(TimeOneFrame(window, [](void*) { ClearFrame(); }, nullptr));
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

template <class Frame>
void TimeFrames(benchmark::State& state, gl::GlWindow& window, Frame& frame, bool againstClear) {
    TimeFrames(state, window, frame, againstClear, [] {});
}

// The driver's pipeline counters over one piece of work, where it offers them
// (GL_ARB_pipeline_statistics_query); `available` false otherwise.
struct PipelineCounts {
    bool available = false;
    double fragmentsShaded = 0;   // fragment shader invocations
    double samplesPassed = 0;     // fragments that passed the depth test
    double primitivesDrawn = 0;   // triangles out of clipping
};
PipelineCounts CountPipeline(void (*work)(void*), void* context);
template <class Work>
PipelineCounts CountPipeline(Work& work) {
    return CountPipeline([](void* w) { (*static_cast<Work*>(w))(); }, &work);
}

}  // namespace ember::bench
