// When a run stops, the same in every frontend: after --frames frames, after --seconds of game
// time, or when its input script has played out.
#pragma once

#include <cstdint>

#include "frontend/session/run_options.h"

namespace ember {

class World;

class RunEnd {
public:
    // `endless`: a run with neither a script nor a limit goes on until the player quits (a
    // window); otherwise such a run is one frame (headless).
    RunEnd(const RunOptions& options, bool endless);
    // True when frame number `frame` (from 0) is not to be played.
    bool Reached(int64_t frame, const World& world, bool scriptFinished) const;

private:
    int frames_;
    float seconds_;
    bool hasScript_;
    bool bounded_;
    bool endless_;
};

}  // namespace ember
