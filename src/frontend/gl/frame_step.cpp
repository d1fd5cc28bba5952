#include "frontend/gl/frame_step.h"

#include "frontend/gl/frame_renderer.h"
#include "frontend/session/render_scale_setting.h"
#include "platform/world.h"

namespace ember::gl {

void StepAndDraw(World& world, FrameRenderer& renderer, const FrameStepInput& frame) {
    world.Step(frame.dt);
    renderer.SetRenderScale(ChosenRenderScale(frame.renderScale, world.Prefs()));
    if (frame.intervalMs > 0) renderer.NoteFrameInterval(frame.intervalMs, world.GetTime().targetFrameRate);
    renderer.DrawWorld(world, frame.width, frame.height);
}

}  // namespace ember::gl
