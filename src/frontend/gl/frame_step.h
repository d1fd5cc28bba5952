// One frame of a frontend that draws: the world's step, the render scale the player chose, the
// frame's interval for the automatic scale, and the picture; and the frame statistics at the end
// of a run. What comes before (events, the view) and after (the swap, or the page presenting on
// its own) stays the frontend's.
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

// `--frame-stats`: one line on stderr with the frames drawn, the shadow-map passes, the last
// frame's meshes drawn and culled, and the render scale with why it stands there.
void PrintFrameStats(const FrameRenderer& renderer);

}  // namespace ember::gl
