/*
 * Advances the world and draws the result with the scale settings of the moment, and prints the
 * renderer's counters. StepAndDraw steps first, so the preferences and target frame rate are read
 * as the step left them. Scale and interval must reach the renderer before DrawWorld, which picks
 * the resolution from them.
 */
#include "frontend/gl/frame_step.h"

#include <cstdio>

#include "frontend/gl/frame_renderer.h"
#include "frontend/session/render_scale_setting.h"
#include "platform/world.h"

namespace ember::gl {

namespace {

// Why the picture stands at its scale.
std::string RenderScaleNote(const FrameRenderer& renderer) {
    if (!renderer.RenderScale().automatic) return "the player's choice";
    if (!renderer.AutoScaleSteps()) return "automatic: full scale kept, a lower one saves no time on a software renderer";
    return "automatic, " + std::to_string(renderer.Stats().renderScaleChanges) + " changes";
}

}  // namespace

void StepAndDraw(World& world, FrameRenderer& renderer, const FrameStepInput& frame) {
    world.Step(frame.dt);
    renderer.SetRenderScale(ChosenRenderScale(frame.renderScale, world.Prefs()));
    // An interval of 0 is left out so that it does not count as an instant frame.
    if (frame.intervalMs > 0) renderer.NoteFrameInterval(frame.intervalMs, world.GetTime().targetFrameRate);
    renderer.DrawWorld(world, frame.width, frame.height);
}

void PrintFrameStats(const FrameRenderer& renderer) {
    // Frames and shadow passes add up over the run; the mesh counts and the scale are overwritten
    // by each draw.
    const FrameStats& st = renderer.Stats();
    std::fprintf(stderr,
                 "frame stats: %d frames, %d shadow-map passes, %d meshes drawn and %d culled "
                 "in the last, render scale %s at %.0f%% (%s)\n",
                 st.frames, st.shadowPasses, st.meshDraws, st.culled, renderer.RenderScale().Text().c_str(),
                 st.renderScale * 100.0f, RenderScaleNote(renderer).c_str());
}

}  // namespace ember::gl
