/*
 * Measures the cost of resuming coroutines by stepping a world whose routines are all started
 * once, before the timed loop.
 */
#include <benchmark/benchmark.h>

#include "platform/routine.h"
#include "platform/world.h"

using namespace ember;

namespace {
struct Sleeper : Behaviour {
    Routine Sleep() {
        // The loop never ends, so a resumed routine waits again at once and the same set serves
        // every iteration without restarting.
        for (;;) co_await NextFrame();
    }
};
}  // namespace

// 10,000 routines waiting for the next frame, all resumed in one frame.
static void BM_ResumeTenThousandRoutines(benchmark::State& state) {
    World world("/nonexistent");
    Node* n = world.CreateNode("Sleepers");
    auto* s = n->AddBehaviour<Sleeper>();
    for (int i = 0; i < 10000; ++i) s->StartRoutine(s->Sleep());
    for (auto _ : state) world.Step(1.0f / 60.0f);
    state.counters["routines"] = static_cast<double>(world.PendingRoutineCount());
}
BENCHMARK(BM_ResumeTenThousandRoutines)->Unit(benchmark::kMicrosecond);

