// Draws the UI over the 3D picture: tinted pictures (9-sliced when the sprite has a border),
// plain panels and text, in the order given, in pixels with the origin at the bottom left.
#pragma once

#include <string>
#include <vector>

#include "frontend/gl/draw_list.h"
#include "frontend/gl/font_atlas.h"
#include "frontend/gl/shader_program.h"
#include "frontend/gl/sprite_vertices.h"
#include "frontend/gl/texture_cache.h"

namespace ember::gl {

class UiRenderer {
public:
    // `sprites`: the textured-quad program the UI shares with the particles.
    UiRenderer(TextureCache& textures, FontAtlas& font, ShaderProgram& sprites)
        : textures_(textures), font_(font), program_(sprites) {}
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Init(std::string* error);
    void Draw(const std::vector<UiItem>& items, int width, int height);

private:
    void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                 const glm::vec4& c);
    void Flush(GLuint texture, int mode);
    void DrawPicture(const UiQuad& q);
    void DrawText(const UiText& t);

    TextureCache& textures_;
    FontAtlas& font_;
    ShaderProgram& program_;
    SpriteBuffer buffer_;
    std::vector<float> vertices_;
    GLuint batchTexture_ = 0;
    int batchMode_ = 0;
};

}  // namespace ember::gl
