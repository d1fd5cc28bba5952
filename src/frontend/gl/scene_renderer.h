// Draws the 3D part of a frame: a shadow map from the main directional light, opaque meshes lit
// by up to eight lights, transparent meshes back to front, then camera-facing particles (additive
// for fire and sparks, alpha for smoke).
#pragma once

#include <string>
#include <vector>

#include "frontend/gl/draw_list.h"
#include "frontend/gl/mesh_cache.h"
#include "frontend/gl/shader_program.h"
#include "frontend/gl/sprite_vertices.h"
#include "frontend/gl/texture_cache.h"

namespace ember::gl {

struct FrameStats {
    int meshDraws = 0;      // this frame's
    int culled = 0;         // meshes of this frame outside the view, not drawn
    int particles = 0;
    int lights = 0;
    int frames = 0;         // since the renderer was made
    int shadowPasses = 0;   // frames that drew the shadow map again, since the renderer was made
    float renderScale = 1;  // of this frame's 3D picture
    int renderScaleChanges = 0;  // steps the automatic choice took, since the renderer was made
};

class SceneRenderer {
public:
    // `sprites`: the textured-quad program the particles share with the UI.
    SceneRenderer(MeshCache& meshes, TextureCache& textures, ShaderProgram& sprites);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void Init();
    // Clears and draws into `framebuffer` (0: the window's) of `width` x `height` pixels.
    void Draw(const DrawList& list, int width, int height, GLuint framebuffer, FrameStats* stats);

private:
    int PickShadowLight(const DrawList& list) const;
    glm::mat4 ShadowMatrix(const DrawList& list, const LightDraw& light) const;
    // True when the map had to be drawn again.
    bool DrawShadowMap(const DrawList& list, const glm::mat4& lightViewProjection);
    // What the shadow map was drawn from: the casters and their placements, and the light.
    std::vector<float> ShadowKey(const DrawList& list, const glm::mat4& lightViewProjection) const;
    // A program of this frame's pass: built on its first use, the frame's uniforms set once a
    // frame. Null when it does not build.
    struct SceneProgram {
        LazyProgram program;
        int uniformsFrame = -1;
    };
    ShaderProgram* Ready(SceneProgram& p);
    void SetFrameUniforms(ShaderProgram& p);
    // The depth texture the casters are drawn into, made when a scene first has one.
    bool MakeShadowMap();
    void DrawMesh(const MeshDraw& d, bool shadowed);
    // Floor, walls, background: finished per vertex, no shadow map, the texture's average colour.
    void DrawRoomMesh(const MeshDraw& d);
    // The per-draw uniforms and the draw call, with `p` in use.
    void Submit(const MeshDraw& d, ShaderProgram& p);
    void DrawParticles(const DrawList& list);

    MeshCache& meshes_;
    TextureCache& textures_;
    SceneProgram lit_[4];   // [textured * 2 + shadowed]
    SceneProgram room_[3];  // plain, boards of wood, courses of stone
    LazyProgram shadow_;
    ShaderProgram& sprites_;
    GLuint shadowFbo_ = 0, shadowTexture_ = 0;
    // The map spans the casters and a margin: 768 texels across draw the shadows 1024 did
    // (their edges within a few levels) in 1.1 MB instead of 2.
    static constexpr int kShadowSize = 768;
    bool shadowFailed_ = false;
    // What this frame's uniforms are set from.
    struct FrameState {
        const DrawList* list = nullptr;
        int shadowLight = -1;
        glm::mat4 lightViewProjection{1.0f};
        int number = 0;
    } frame_;
    SpriteBuffer particles_;
    std::vector<float> particleVertices_;
    std::vector<float> shadowKey_;  // the map is drawn again only when this changes
};

}  // namespace ember::gl
