/*
 * Draws a frame in two steps: the world is collected into list_, which is kept between frames, and
 * the 3D scene and UI are then drawn from it. Init must succeed before the first draw.
 */
#include "frontend/gl/frame_renderer.h"

#include "frontend/gl/world_draw_list.h"

namespace ember::gl {

FrameRenderer::FrameRenderer(const std::string& contentDir, TextureCache::Report report)
    : textures_(contentDir + "/textures", std::move(report)),
      scene_(meshes_, textures_),
      ui_(textures_, font_) {}

bool FrameRenderer::Init(std::string* error) {
    if (!scene_.Init(error) || !ui_.Init(error)) return false;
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

void FrameRenderer::Draw(const DrawList& list, int width, int height) {
    scene_.Draw(list, width, height, &stats_);
    // The scene clears the window, so the UI has to come after it.
    ui_.Draw(list.ui, width, height);
}

}  // namespace ember::gl
