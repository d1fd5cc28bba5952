/*
 * Decides whether the run is over before a given frame, testing the frame limit, then game time,
 * then the script.
 */
#include "frontend/session/run_end.h"

#include "platform/world.h"

namespace ember {

RunEnd::RunEnd(const RunOptions& options, bool endless)
    : frames_(options.frames),
      seconds_(options.seconds),
      hasScript_(!options.inputFile.empty()),
      bounded_(options.frames >= 0 || options.seconds >= 0),
      endless_(endless) {}

bool RunEnd::Reached(int64_t frame, const World& world, bool scriptFinished) const {
    if (frames_ >= 0 && frame >= frames_) return true;
    if (seconds_ >= 0 && world.GetTime().time + 1e-6 >= seconds_) return true;
    // With a limit set, a script that finishes early does not end the run.
    if (bounded_) return false;
    if (hasScript_) return scriptFinished;
    return !endless_ && frame >= 1;
}

}  // namespace ember
