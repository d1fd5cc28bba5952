/*
 * Opens one window for the whole process, measures a frame in wall and CPU time, and reads GL
 * query counters around a piece of work. Drawing, timing and counting issue GL calls that need a
 * current context, so a caller obtains the window first. Work arrives as a function pointer plus
 * an untyped context, which the header's templates fill from a callable object.
 */
#include "gl_frame_timing.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include <epoxy/gl.h>

namespace ember::bench {

BenchSize FrameSize() {
    BenchSize s;
    if (const char* v = getenv("BENCH_SIZE")) {
        int w = 0, h = 0;
        // "64x36" gives 64 by 36; malformed text, a side of zero or less, or one above 8192 leaves
        // the default size.
        if (std::sscanf(v, "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 8192 && h <= 8192) s = {w, h};
    }
    return s;
}

gl::GlWindow* BenchWindow(std::string* error) {
    static std::string why;
    // The initialiser runs once, so a failed opening is not retried and `why` keeps its reason for
    // later callers.
    static gl::GlWindow* window = [] {
        // The final 0 keeps a driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto w = std::make_unique<gl::GlWindow>();
        gl::WindowOptions o;
        o.width = FrameSize().width;
        o.height = FrameSize().height;
        o.vsync = false;
        o.hidden = true;
        if (!w->Open(o, &why)) return static_cast<gl::GlWindow*>(nullptr);
        return w.release();
    }();
    if (!window && error) *error = why;
    return window;
}

void ClearFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.1f, 0.08f, 0.15f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

double TimeOneFrame(gl::GlWindow& window, void (*frame)(void*), void* context) {
    auto t0 = std::chrono::steady_clock::now();
    frame(context);
    window.Swap();
    // Waits for the queued GL work to complete; otherwise the clock could stop before the frame
    // was rendered.
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    // Partial ordering suffices, and the by-value copy keeps the caller's order. An even count
    // yields the upper middle: {4, 1, 3, 2} gives 3.
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

PipelineCounts CountPipeline(void (*work)(void*), void* context) {
    PipelineCounts counts;
    if (!epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) {
        // The work runs even without counters, so its drawing still happens.
        work(context);
        return counts;
    }
    const GLenum targets[3] = {GL_FRAGMENT_SHADER_INVOCATIONS_ARB, GL_SAMPLES_PASSED,
                               GL_CLIPPING_OUTPUT_PRIMITIVES_ARB};
    GLuint queries[3];
    glGenQueries(3, queries);
    // Queries of different targets may be open together: one run of the work counts all three.
    for (int i = 0; i < 3; ++i) glBeginQuery(targets[i], queries[i]);
    work(context);
    double values[3] = {};
    for (int i = 0; i < 3; ++i) {
        glEndQuery(targets[i]);
        GLuint64 v = 0;
        // Reading the result blocks until the driver has it, so no polling is needed.
        glGetQueryObjectui64v(queries[i], GL_QUERY_RESULT, &v);
        values[i] = static_cast<double>(v);
    }
    glDeleteQueries(3, queries);
    counts.available = true;
    counts.fragmentsShaded = values[0];
    counts.samplesPassed = values[1];
    counts.primitivesDrawn = values[2];
    return counts;
}

}  // namespace ember::bench
