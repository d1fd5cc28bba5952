#include "frontend/gl/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "frontend/gl/shaders.h"

namespace ember::gl {

UiRenderer::~UiRenderer() {
    // Works without a successful Init too, as Release skips names that are 0.
    buffer_.Release();
}

bool UiRenderer::Init(std::string*) {
    buffer_.Create();
    return true;
}

void UiRenderer::AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                         float v1, const glm::vec4& c) {
    // Corners run round the rectangle from (x0, y0) and are used as triangles 0 1 2 and 0 2 3. The
    // colour goes into each vertex, so a change of tint does not break a batch.
    const float q[4][4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
    for (int k : {0, 1, 2, 0, 2, 3}) {
        vertices_.insert(vertices_.end(), {q[k][0], q[k][1], 0.0f, q[k][2], q[k][3], c.r, c.g, c.b, c.a});
    }
}

// Call with the texture and mode of the coming quads before adding them. Pending quads are drawn
// with the old pair, and only if the pair changes.
void UiRenderer::Flush(GLuint texture, int mode) {
    if (!vertices_.empty() && (texture != batchTexture_ || mode != batchMode_)) {
        // Bound here rather than when the batch began, because loading another texture in between
        // binds that one to the same unit.
        glBindTexture(GL_TEXTURE_2D, batchTexture_);
        program_.Set("uMode", batchMode_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                     vertices_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kSpriteVertexFloats));
        vertices_.clear();
    }
    batchTexture_ = texture;
    batchMode_ = mode;
}

namespace {
// Mode 2 of the sprite shader: the vertex colour alone, no texture sample.
constexpr int kFlat = 2;

// Whether the texels that a filtered sample of this uv range (and of the next two mip levels)
// reads all lie in the picture's uniform middle.
bool InMiddle(const TextureInfo& t, float u0, float v0, float u1, float v1) {
    if (t.middle.a < 0) return false;
    const float mu = 2.0f / static_cast<float>(t.width), mv = 2.0f / static_cast<float>(t.height);
    return u0 >= 0.25f + mu && u1 <= 0.75f - mu && v0 >= 0.25f + mv && v1 <= 0.75f - mv;
}
}  // namespace

void UiRenderer::DrawPicture(const UiQuad& q) {
    const TextureInfo& t = q.texture.empty() ? textures_.White() : textures_.Get(q.texture);
    const UiRect& r = q.rect;
    const glm::vec4& uv = q.uvRect;
    if (q.texture.empty()) {
        Flush(0, kFlat);
        AddQuad(r.x0, r.y0, r.x1, r.y1, 0, 0, 0, 0, q.color);
        return;
    }
    if (q.border <= 0) {
        Flush(t.id, 0);
        AddQuad(r.x0, r.y0, r.x1, r.y1, uv.x, uv.y, uv.x + uv.z, uv.y + uv.w, q.color);
        return;
    }
    // Nine slices: corners keep their size, edges and the middle stretch. A middle whose texels
    // are all alike (a panel's) is drawn in its colour without sampling: it is most of the area.
    float bw = std::min(q.border * q.borderScale, (r.x1 - r.x0) / 2);
    float bh = std::min(q.border * q.borderScale, (r.y1 - r.y0) / 2);
    float bu = q.border / static_cast<float>(t.width) * uv.z;
    float bv = q.border / static_cast<float>(t.height) * uv.w;
    const float xs[4] = {r.x0, r.x0 + bw, r.x1 - bw, r.x1};
    const float ys[4] = {r.y0, r.y0 + bh, r.y1 - bh, r.y1};
    const float us[4] = {uv.x, uv.x + bu, uv.x + uv.z - bu, uv.x + uv.z};
    const float vs[4] = {uv.y, uv.y + bv, uv.y + uv.w - bv, uv.y + uv.w};
    const bool flatMiddle = InMiddle(t, us[1], vs[1], us[2], vs[2]);
    Flush(t.id, 0);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j] || (flatMiddle && i == 1 && j == 1)) continue;
            AddQuad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1], q.color);
        }
    }
    if (flatMiddle && xs[2] > xs[1] && ys[2] > ys[1]) {
        Flush(0, kFlat);
        AddQuad(xs[1], ys[1], xs[2], ys[2], 0, 0, 0, 0, q.color * t.middle);
    }
}

void UiRenderer::DrawText(const UiText& t) {
    if (!font_.IsLoaded() || t.text.empty()) return;
    int px = std::max(6, static_cast<int>(std::lround(t.size)));
    // A glyph new to a large size's atlas bakes it again: what is queued with it is drawn first.
    if (!font_.HasGlyphs(t.text, px)) Flush(0, -1);
    Flush(font_.Texture(px, t.text), 1);
    const UiRect& r = t.rect;
    float width = r.x1 - r.x0;
    std::vector<std::string> lines = font_.WrapLines(t.text, px, t.wrap ? width : 0);
    float lineHeight = font_.LineHeight(px);
    float blockHeight = lineHeight * static_cast<float>(lines.size());
    // Centred vertically in the rectangle; the first baseline one ascent below the block's top.
    float top = (r.y0 + r.y1) / 2 + blockHeight / 2;
    std::vector<GlyphQuad> quads;
    for (size_t i = 0; i < lines.size(); ++i) {
        float baseline = std::round(top - font_.Ascent(px) - lineHeight * static_cast<float>(i));
        float w = font_.MeasureWidth(lines[i], px);
        float x = t.align == TextAlign::Left     ? r.x0
                  : t.align == TextAlign::Right ? r.x1 - w
                                                 : (r.x0 + r.x1) / 2 - w / 2;
        x = std::round(x);
        quads.clear();
        font_.LayoutLine(lines[i], px, quads);
        for (const GlyphQuad& g : quads) {
            AddQuad(x + g.x0, baseline + g.y0, x + g.x1, baseline + g.y1, g.u0, g.v0, g.u1, g.v1,
                    t.color);
        }
    }
}

// Leaves blending off and the depth test on; face culling stays off.
void UiRenderer::Draw(const std::vector<UiItem>& items, int width, int height) {
    if (items.empty()) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that drawing over an opaque picture keeps it opaque: 0.5 over 1
    // gives 0.5 + 0.5 = 1, not 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    program_.Set("uProjection", glm::ortho(0.0f, static_cast<float>(width), 0.0f,
                                           static_cast<float>(height), -1.0f, 1.0f));
    program_.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(buffer_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.vbo);
    vertices_.clear();
    batchTexture_ = 0;
    for (const UiItem& item : items) {
        float alpha = item.isText ? item.text.color.a : item.quad.color.a;
        if (alpha <= 0.004f) continue;  // invisible overlays cost a full blend of their area
        if (item.isText) {
            DrawText(item.text);
        } else {
            DrawPicture(item.quad);
        }
    }
    // Mode -1 matches no batch, so whatever is still pending gets drawn.
    Flush(0, -1);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace ember::gl
