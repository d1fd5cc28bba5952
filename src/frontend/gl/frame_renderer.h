// Everything that turns a world into pixels: the GPU caches, the 3D and UI renderers and the
// font. One per window (GL context).
#pragma once

#include <memory>
#include <string>

#include "frontend/gl/draw_list.h"
#include "frontend/gl/font_atlas.h"
#include "frontend/gl/mesh_cache.h"
#include "frontend/gl/scaled_target.h"
#include "frontend/gl/scene_renderer.h"
#include "frontend/gl/texture_cache.h"
#include "frontend/gl/ui_renderer.h"
#include "platform/render_scale.h"

namespace ember {
class World;
}

namespace ember::gl {

#ifdef __EMSCRIPTEN__
// A Latin-1 subset of the same font, packed with the browser build's content.
constexpr const char* kFontPath = "/fonts/DejaVuSans.ttf";
#else
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
#endif

class FrameRenderer {
public:
    // Textures come from `contentDir`/textures; problems go to `report` (once each).
    FrameRenderer(const std::string& contentDir, TextureCache::Report report);
    bool Init(std::string* error);

    // Collects and draws one frame of the world into the window's framebuffer.
    void DrawWorld(const World& world, int width, int height);
    void Draw(const DrawList& list, int width, int height);
    const FrameStats& Stats() const { return stats_; }

    // The resolution of the 3D picture; the UI is drawn at full size whatever it is.
    void SetRenderScale(const RenderScaleChoice& choice) { scaleChoice_ = choice; }
    const RenderScaleChoice& RenderScale() const { return scaleChoice_; }
    // The time from the last frame to this one, for the automatic choice; `targetFps` sets the
    // budget (0: 60).
    void NoteFrameInterval(double ms, int targetFps);
    float CurrentRenderScale() const;
    // False where the automatic choice keeps full scale (a software rasteriser).
    bool AutoScaleSteps() const { return autoScale_.Steps(); }
    void ForgetMissingTextures() { textures_.ForgetMissing(); }
    DrawList& LastList() { return list_; }

private:
    MeshCache meshes_;
    TextureCache textures_;
    FontAtlas font_;
    ShaderProgram sprites_;  // textured quads: the UI and the particles
    SceneRenderer scene_;
    UiRenderer ui_;
    ScaledTarget scaled_;
    DrawList list_;
    FrameStats stats_;
    RenderScaleChoice scaleChoice_{false, 1.0f};  // until a frontend passes the player's choice
    AutoRenderScale autoScale_;
};

}  // namespace ember::gl
