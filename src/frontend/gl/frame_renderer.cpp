/*
 * Draws each frame in two layers: the 3D scene at the current render scale, then the UI over it at
 * the window's size. DrawWorld collects both into list_ and passes it to Draw, which reads the
 * scale afresh, so a choice or interval set beforehand counts for that same frame. Init needs a
 * current GL context and must succeed before anything is drawn.
 */
#include "frontend/gl/frame_renderer.h"

#include <algorithm>
#include <cmath>

#include "frontend/gl/shaders.h"
#include "frontend/gl/world_draw_list.h"

namespace ember::gl {

FrameRenderer::FrameRenderer(const std::string& contentDir, TextureCache::Report report)
    : textures_(contentDir + "/textures", std::move(report)),
      scene_(meshes_, textures_, sprites_),
      ui_(textures_, font_, sprites_) {}

bool FrameRenderer::Init(std::string* error) {
    if (!sprites_.Build(shaders::kSpriteVertex, shaders::kUiFragment, error) || !ui_.Init(error)) return false;
    scene_.Init();
    autoScale_ = AutoRenderScale(IsSoftwareRenderer());
    if (!font_.Load(kFontPath)) {
        if (error) *error = std::string("cannot read the font ") + kFontPath;
        return false;
    }
    return true;
}

void FrameRenderer::DrawWorld(const World& world, int width, int height) {
    CollectScene(world, width, height, list_);
    CollectUi(world, list_);
    Draw(list_, width, height);
}

void FrameRenderer::NoteFrameInterval(double ms, int targetFps) {
    autoScale_.NoteFrame(ms, 1000.0 / (targetFps > 0 ? targetFps : 60));
}

float FrameRenderer::CurrentRenderScale() const {
    return scaleChoice_.automatic ? autoScale_.Scale() : scaleChoice_.fixed;
}

void FrameRenderer::Draw(const DrawList& list, int width, int height) {
    float scale = CurrentRenderScale();
    // 1280 x 720 at 0.75 becomes 960 x 540; the lower bound of 1 keeps a tiny window from asking
    // for an empty target.
    int w = std::max(1, static_cast<int>(std::lround(width * scale)));
    int h = std::max(1, static_cast<int>(std::lround(height * scale)));
    // A scale of 1 or more skips the offscreen target, and a refused target also gives 0, so both
    // end in the full-size branch.
    GLuint target = w < width || h < height ? scaled_.Bind(w, h) : 0;
    if (target) {
        scene_.Draw(list, w, h, target, &stats_);
        scaled_.Present(width, height);
        // Taken from the rounded width, so it can differ a little from the scale asked for: 101
        // pixels at 0.5 give 51, reported as 0.505.
        stats_.renderScale = static_cast<float>(w) / static_cast<float>(std::max(width, 1));
    } else {
        scene_.Draw(list, width, height, 0, &stats_);
        stats_.renderScale = 1;
    }
    stats_.renderScaleChanges = autoScale_.Changes();
    ui_.Draw(list.ui, width, height);
}

}  // namespace ember::gl
