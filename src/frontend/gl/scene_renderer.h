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
    int meshDraws = 0;
    int particles = 0;
    int lights = 0;
};

class SceneRenderer {
public:
    SceneRenderer(MeshCache& meshes, TextureCache& textures);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(std::string* error);
    // Clears and draws into the bound framebuffer of `width` x `height` pixels.
    void Draw(const DrawList& list, int width, int height, FrameStats* stats = nullptr);

private:
    int PickShadowLight(const DrawList& list) const;
    glm::mat4 ShadowMatrix(const DrawList& list, const LightDraw& light) const;
    void DrawShadowMap(const DrawList& list, const glm::mat4& lightViewProjection);
    // What the shadow map was drawn from: the casters and their placements, and the light.
    std::vector<float> ShadowKey(const DrawList& list, const glm::mat4& lightViewProjection) const;
    void SetFrameUniforms(ShaderProgram& p, const DrawList& list, int shadowLight,
                          const glm::mat4& lightViewProjection);
    void DrawMesh(const MeshDraw& d, bool shadowed);
    // Floor, walls, background: finished per vertex, no shadow map, the texture's average colour.
    void DrawRoomMesh(const MeshDraw& d);
    // The per-draw uniforms and the draw call, with `p` in use.
    void Submit(const MeshDraw& d, ShaderProgram& p);
    void DrawParticles(const DrawList& list);

    MeshCache& meshes_;
    TextureCache& textures_;
    ShaderProgram lit_[4];   // [textured * 2 + shadowed]
    ShaderProgram room_[3];  // plain, boards of wood, courses of stone
    ShaderProgram shadow_, particle_;
    GLuint shadowFbo_ = 0, shadowTexture_ = 0;
    int shadowSize_ = 1024;
    SpriteBuffer particles_;
    std::vector<float> particleVertices_;
    std::vector<float> shadowKey_;  // the map is drawn again only when this changes
};

}  // namespace ember::gl
