/*
 * Runs a session without a window, stepping the world by a fixed dt and feeding it scripted input,
 * and returns the process exit code. The script is read before the session starts, so a bad script
 * never starts one.
 */
#include "frontend/headless/headless_runner.h"

#include <cstdio>

#include "frontend/headless/input_script.h"
#include "frontend/headless/session.h"
#include "platform/world.h"

namespace ember {

int RunHeadless(const RunOptions& options) {
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!options.inputFile.empty()) {
        std::string text;
        if (!ReadTextFile(options.inputFile, text, error) ||
            !ParseInputScript(text, options.inputFile, commands, error)) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            return kExitBadInput;
        }
    }
    auto world = StartSession(options, error);
    if (!world) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return kExitBadInput;
    }
    world->SetWaitForLoads(true);
    world->SetSliceByAmount(true);
    InputScriptPlayer player(std::move(commands), options.inputFile);
    bool hasScript = !options.inputFile.empty();
    // Without a frame count or a time the run lasts as long as its script (or one frame).
    bool bounded = options.frames >= 0 || options.seconds >= 0;
    for (int64_t frame = 0;; ++frame) {
        // With both limits given, the first one reached ends the run; a frame count of 0 steps
        // nothing but still ends the session.
        if (options.frames >= 0 && frame >= options.frames) break;
        // The margin absorbs rounding in summed steps: a time of 0.9999999 counts as 1 and adds no
        // extra frame.
        if (options.seconds >= 0 && world->GetTime().time + 1e-6 >= options.seconds) break;
        if (!bounded && ((hasScript && player.Finished()) || (!hasScript && frame >= 1))) break;
        if (world->QuitRequested()) break;
        // Comes before Step so that the input acts in this same frame.
        player.BeforeFrame(*world);
        if (!player.Error().empty()) {
            std::fprintf(stderr, "error: %s\n", player.Error().c_str());
            // The session is ended here too, but the script's error decides the exit code.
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
