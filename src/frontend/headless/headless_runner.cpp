/*
 * Steps a world by the fixed options.dt, with input from the script player, until the run's end or
 * a quit request, and returns the exit code.
 */
#include "frontend/headless/headless_runner.h"

#include <cstdio>

#include "frontend/session/input_script.h"
#include "frontend/session/run_end.h"
#include "frontend/session/session.h"
#include "platform/world.h"

namespace ember {

int RunHeadless(const RunOptions& options) {
    auto run = StartScriptedRun(options, /*endless=*/false);
    if (!run) return kExitBadInput;
    auto& world = run->world;
    InputScriptPlayer& player = run->player;
    world->SetWaitForLoads(true);
    world->SetSliceByAmount(true);
    std::string error;
    for (int64_t frame = 0;; ++frame) {
        // Tested before the step, so a run that has already reached its end at frame 0 steps
        // nothing.
        if (run->end.Reached(frame, *world, player.Finished())) break;
        if (world->QuitRequested()) break;
        player.BeforeFrame(*world);
        // The session is still closed after a script error, but its own result is ignored: the bad
        // input decides the exit code.
        if (!player.Error().empty()) {
            std::fprintf(stderr, "error: %s\n", player.Error().c_str());
            EndSession(*world, options, error);
            return kExitBadInput;
        }
        world->Step(options.dt);
    }
    if (!EndSession(*world, options, error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace ember
