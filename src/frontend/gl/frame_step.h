// One frame of a frontend that draws: the world's step, the render scale the player chose, the
// frame's interval for the automatic scale, and the picture. What comes before (events, the
// view) and after (the swap, or the page presenting on its own) stays the frontend's.
#pragma once

#include <string>

namespace ember {
class World;
}

namespace ember::gl {

class FrameRenderer;

struct FrameStepInput {
    float dt = 0;                  // game time to step by
    double intervalMs = 0;         // real time since the last frame; 0: none to note (the first)
    std::string renderScale;       // the command line's choice; empty: the Settings page's
    int width = 0, height = 0;     // the drawable's pixels
};

void StepAndDraw(World& world, FrameRenderer& renderer, const FrameStepInput& frame);

}  // namespace ember::gl
