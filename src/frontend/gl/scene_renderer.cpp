#include "frontend/gl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "frontend/gl/hidden_background.h"
#include "frontend/gl/shaders.h"
#include "frontend/gl/visible_part.h"

namespace ember::gl {

namespace {

// The shaders' gamma 2.
glm::vec3 ToLinear(glm::vec3 c) {
    // Negative channels go to 0 first, since squaring -0.5 would turn it into 0.25.
    c = glm::max(c, glm::vec3(0.0f));
    return c * c;
}

// The inverse transpose of the model's 3 x 3 part, also for a scale of 0 on an axis (the
// background is flattened that way): each axis is turned by the rotation and divided by its scale.
glm::mat3 NormalMatrix(const glm::mat4& model) {
    glm::vec3 axis[3] = {glm::vec3(model[0]), glm::vec3(model[1]), glm::vec3(model[2])};
    float len[3];
    for (int i = 0; i < 3; ++i) len[i] = glm::length(axis[i]);
    for (int i = 0; i < 3; ++i) {
        if (len[i] > 1e-6f) {
            axis[i] /= len[i];
        } else {
            // A flattened axis has no direction left, so it is rebuilt at right angles to the
            // other two: with z scaled to 0, x cross y gives z again. If those two are no help
            // either, the plain coordinate axis is used.
            glm::vec3 c = glm::cross(axis[(i + 1) % 3], axis[(i + 2) % 3]);
            axis[i] = glm::length(c) > 1e-12f ? glm::normalize(c) : glm::vec3(i == 0, i == 1, i == 2);
        }
    }
    glm::mat3 n;
    // An axis of scale 2 is weighted by 0.5. The floor of 1e-4 gives a flattened axis a weight of
    // 10000 instead of a division by zero.
    for (int i = 0; i < 3; ++i) n[i] = axis[i] / std::max(len[i], 1e-4f);
    return n;
}

// The small slack keeps an alpha that is a rounding error short of 1 in the opaque pass.
bool IsTransparent(const MeshDraw& d) { return d.blend != Blend::Opaque || d.color.a < 0.999f; }

// Pieces as large as the room (floor, walls, background) receive shadows but do not decide
// where the shadow map looks; the largest piece of furniture stays under this many units.
constexpr float kRoomSizedExtent = 9.0f;
// Boards made of this texture are laid as stone courses, not planks.
constexpr const char* kStoneTexture = "stone";

bool IsRoomSized(const MeshDraw& d) {
    glm::vec3 s = glm::vec3(d.model * glm::vec4(d.mesh->bounds.Size().x, d.mesh->bounds.Size().y,
                                                d.mesh->bounds.Size().z, 0));
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}) > kRoomSizedExtent;
}

// False when the box, placed by `model`, lies wholly outside one plane of the view's frustum.
bool InView(const Bounds& b, const glm::mat4& model, const glm::mat4& viewProjection) {
    glm::vec4 clip[8];
    for (int i = 0; i < 8; ++i) {
        glm::vec4 p{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z, 1};
        clip[i] = viewProjection * (model * p);
    }
    for (int axis = 0; axis < 3; ++axis) {
        bool allBelow = true, allAbove = true;
        for (const glm::vec4& c : clip) {
            allBelow = allBelow && c[axis] < -c.w;
            allAbove = allAbove && c[axis] > c.w;
        }
        if (allBelow || allAbove) return false;
    }
    return true;
}

}  // namespace

static std::string LitDefines(int v) {
    return std::string(v & 2 ? "#define TEXTURED\n" : "") + (v & 1 ? "#define SHADOWED\n" : "");
}

static std::string RoomDefines(int v) {
    return std::string("#define ROOM\n") + (v ? "#define BOARDS\n" : "") + (v == 2 ? "#define COURSES\n" : "");
}

SceneRenderer::SceneRenderer(MeshCache& meshes, TextureCache& textures, ShaderProgram& sprites)
    : meshes_(meshes),
      textures_(textures),
      lit_{{{shaders::kLitVertex, shaders::kLitFragment, LitDefines(0)}},
           {{shaders::kLitVertex, shaders::kLitFragment, LitDefines(1)}},
           {{shaders::kLitVertex, shaders::kLitFragment, LitDefines(2)}},
           {{shaders::kLitVertex, shaders::kLitFragment, LitDefines(3)}}},
      room_{{{shaders::kLitVertex, shaders::kRoomFragment, RoomDefines(0)}},
            {{shaders::kLitVertex, shaders::kRoomFragment, RoomDefines(1)}},
            {{shaders::kLitVertex, shaders::kRoomFragment, RoomDefines(2)}}},
      shadow_(shaders::kShadowVertex, shaders::kShadowFragment),
      sprites_(sprites) {}

SceneRenderer::~SceneRenderer() {
    // The context that created these objects must still be current here.
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    particles_.Release();
}

void SceneRenderer::Init() {
    // Programs and the shadow map are made when a frame first needs them (the sprite program,
    // built first, tells at once whether the context can compile at all).
    particles_.Create();
}

bool SceneRenderer::MakeShadowMap() {
    // 16-bit depth: the fitted range is a few tens of units, far finer than the shader's bias.
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowSize, kShadowSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    SetLinearClamped();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        std::fprintf(stderr, "error: the shadow map's framebuffer is incomplete; drawing without shadows\n");
        glDeleteFramebuffers(1, &shadowFbo_);
        glDeleteTextures(1, &shadowTexture_);
        shadowFbo_ = shadowTexture_ = 0;
        shadowFailed_ = true;
        return false;
    }
    return true;
}

int SceneRenderer::PickShadowLight(const DrawList& list) const {
    // A directional light that asks for shadows, else the brightest directional light.
    int best = -1;
    float bestPower = 0;
    // Lights past kMaxLights are not sent to the shaders, and the returned index must fit the
    // uniform arrays filled in SetFrameUniforms.
    for (size_t i = 0; i < list.lights.size() && i < shaders::kMaxLights; ++i) {
        const LightDraw& l = list.lights[i];
        if (l.kind != LightKind::Directional) continue;
        // The bonus lifts a light that asks for shadows over ordinary ones: white at intensity 2
        // scores 6, a dim light that asks scores just over 100. A tie keeps the earlier light, and
        // a score of 0 is not picked, so -1 can come back even with lights present.
        float power = (l.color.r + l.color.g + l.color.b) * l.intensity + (l.castShadows ? 100.0f : 0.0f);
        if (power > bestPower) {
            bestPower = power;
            best = static_cast<int>(i);
        }
    }
    return best;
}

glm::mat4 SceneRenderer::ShadowMatrix(const DrawList& list, const LightDraw& light) const {
    glm::vec3 dir = glm::normalize(light.direction);
    glm::vec3 up = std::fabs(dir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(glm::vec3(0), dir, up);
    glm::vec3 lo(1e30f), hi(-1e30f), allLo(1e30f), allHi(-1e30f);
    glm::vec3 corners[8];
    for (const MeshDraw& d : list.meshes) {
        // An unlit surface (the background) neither casts nor takes a shadow: it stays out of
        // the fit, so that its movement does not move the map.
        if (!d.mesh || d.mesh->vertices.empty() || d.emission >= 0.99f) continue;
        bool room = IsRoomSized(d);
        d.WorldCorners(corners);
        for (const glm::vec3& c : corners) {
            glm::vec3 p = glm::vec3(view * glm::vec4(c, 1));
            allLo = glm::min(allLo, p);
            allHi = glm::max(allHi, p);
            if (!room && d.castShadows && !IsTransparent(d)) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
        }
    }
    if (lo.x > hi.x) {
        lo = allLo;
        hi = allHi;
    }
    const float margin = 1.5f;
    glm::mat4 proj = glm::ortho(lo.x - margin, hi.x + margin, lo.y - margin, hi.y + margin,
                                -allHi.z - 1.0f, -allLo.z + 1.0f);
    return proj * view;
}

namespace {
// Both the key and the drawing loop use this test, so whatever goes into the map also goes into
// the key. Using different tests would leave stale shadows.
bool CastsShadow(const MeshDraw& d) {
    return d.mesh && d.castShadows && !IsTransparent(d) && d.emission < 0.99f && !IsRoomSized(d);
}
}  // namespace

// The key is the light matrix followed by 18 floats for each caster, 2 for the mesh and 16 for its
// model, so three casters give 16 + 54 = 70. Moving, adding, removing or reordering casters
// changes it.
std::vector<float> SceneRenderer::ShadowKey(const DrawList& list, const glm::mat4& lightViewProjection) const {
    std::vector<float> key(&lightViewProjection[0][0], &lightViewProjection[0][0] + 16);
    for (const MeshDraw& d : list.meshes) {
        if (!CastsShadow(d)) continue;
        const MeshData* mesh = d.mesh.get();
        // The mesh's address as two floats, whatever the size of a pointer.
        uint64_t address = reinterpret_cast<uintptr_t>(mesh);
        float id[2];
        static_assert(sizeof(id) == sizeof(address));
        std::memcpy(id, &address, sizeof(address));
        key.insert(key.end(), id, id + 2);
        key.insert(key.end(), &d.model[0][0], &d.model[0][0] + 16);
    }
    return key;
}

bool SceneRenderer::DrawShadowMap(const DrawList& list, const glm::mat4& lightViewProjection) {
    // Most frames nothing that casts has moved: the map from before still holds.
    std::vector<float> key = ShadowKey(list, lightViewProjection);
    if (key == shadowKey_) return false;
    ShaderProgram* shadow = shadow_.Get();
    if (!shadow || (!shadowTexture_ && !MakeShadowMap())) return false;
    shadowKey_ = std::move(key);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // thin pieces (quads, planks) cast from both sides
    shadow->Use();
    // Only pieces cast: the room's floor and walls receive shadows, and leaving them out keeps
    // the map small and cheap to draw.
    for (const MeshDraw& d : list.meshes) {
        if (!CastsShadow(d)) continue;
        const GpuMesh& g = meshes_.Get(d.mesh);
        shadow->Set("uLightMvp", lightViewProjection * d.model);
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void SceneRenderer::DrawMesh(const MeshDraw& d, bool shadowed) {
    bool textured = !d.texture.empty();
    ShaderProgram* p = Ready(lit_[(textured ? 2 : 0) + (shadowed ? 1 : 0)]);
    if (!p) return;
    if (textured) {
        const TextureInfo& t = textures_.Get(d.texture);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, t.id);
        p->Set("uTextureGain", t.detailGain);
    }
    Submit(d, *p);
}

void SceneRenderer::DrawRoomMesh(const MeshDraw& d) {
    // Boards take their finish from the texture they stand for: stone is laid in courses.
    int variant = d.mesh->pattern != SurfacePattern::Boards ? 0 : (d.texture == kStoneTexture ? 2 : 1);
    ShaderProgram* p = Ready(room_[variant]);
    if (!p) return;
    p->Set("uTextureMean", d.texture.empty() ? glm::vec3(1.0f) : textures_.MeanColor(d.texture));
    Submit(d, *p);
}

void SceneRenderer::Submit(const MeshDraw& d, ShaderProgram& p) {
    const GpuMesh& g = meshes_.Get(d.mesh);
    p.Set("uModel", d.model);
    p.Set("uNormalMatrix", NormalMatrix(d.model));
    p.Set("uColor", d.color);
    p.Set("uEmission", d.emission);
    p.Set("uTexTransform", d.texTransform);
    glBindVertexArray(g.vao);
    if (g.parts.empty()) {
        glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
        return;
    }
    // A room-sized mesh as far as it is in view; neighbouring parts in view go in one call.
    const glm::mat4 viewProjection = frame_.list->view.projection * frame_.list->view.view;
    auto drawRange = [](uint32_t first, uint32_t count) {
        if (count == 0) return;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
    };
    uint32_t first = 0, count = 0;
    for (const MeshPart& part : g.parts) {
        if (!InView(part.bounds, d.model, viewProjection)) continue;
        if (count > 0 && part.firstIndex != first + count) {
            drawRange(first, count);
            count = 0;
        }
        if (count == 0) first = part.firstIndex;
        count += part.indexCount;
    }
    drawRange(first, count);
}

ShaderProgram* SceneRenderer::Ready(SceneProgram& sp) {
    ShaderProgram* p = sp.program.Get();
    if (!p) return nullptr;
    p->Use();
    if (sp.uniformsFrame != frame_.number) {
        sp.uniformsFrame = frame_.number;
        SetFrameUniforms(*p);
    }
    return p;
}

void SceneRenderer::SetFrameUniforms(ShaderProgram& p) {
    const DrawList& list = *frame_.list;
    const int shadowLight = frame_.shadowLight;
    const glm::mat4& lightViewProjection = frame_.lightViewProjection;
    p.Set("uViewProjection", list.view.projection * list.view.view);
    // Depth 0..1 and texture space 0..1 from the light's clip space.
    glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                     glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    p.Set("uShadowMatrix", bias * lightViewProjection);
    p.Set("uShadowLight", shadowLight);
    p.Set("uCameraPosition", list.view.position);
    p.Set("uAmbientSky", ToLinear(list.ambientSky));
    p.Set("uAmbientGround", ToLinear(list.ambientGround));
    p.Set("uTexture", 0);
    p.Set("uShadowMap", 1);
    int count = static_cast<int>(std::min<size_t>(list.lights.size(), shaders::kMaxLights));
    glm::vec4 pos[shaders::kMaxLights], col[shaders::kMaxLights], spot[shaders::kMaxLights];
    for (int i = 0; i < count; ++i) {
        const LightDraw& l = list.lights[static_cast<size_t>(i)];
        float kind = l.kind == LightKind::Directional ? 0.0f : (l.kind == LightKind::Point ? 1.0f : 2.0f);
        glm::vec3 at = l.kind == LightKind::Directional ? -glm::normalize(l.direction) : l.position;
        pos[i] = glm::vec4(at, kind);
        col[i] = glm::vec4(ToLinear(glm::clamp(l.color, 0.0f, 1.0f)) * std::min(l.intensity, 64.0f),
                           std::max(l.range, 0.01f));
        spot[i] = glm::vec4(glm::normalize(l.direction),
                            std::cos(glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f)));
    }
    glUniform1i(p.Location("uLightCount"), count);
    if (count > 0) {
        glUniform4fv(p.Location("uLightPosition"), count, &pos[0][0]);
        glUniform4fv(p.Location("uLightColor"), count, &col[0][0]);
        glUniform4fv(p.Location("uLightSpot"), count, &spot[0][0]);
    }
}

void SceneRenderer::Draw(const DrawList& list, int width, int height, GLuint framebuffer,
                         FrameStats* stats) {
    int shadowLight = PickShadowLight(list);
    glm::mat4 lightViewProjection(1.0f);
    bool shadowDrawn = false;
    // Without a caster nothing is in shadow: the unshadowed programs, and no map at all.
    bool casters = std::any_of(list.meshes.begin(), list.meshes.end(), CastsShadow);
    if (shadowLight >= 0 && casters && !shadowFailed_) {
        lightViewProjection = ShadowMatrix(list, list.lights[static_cast<size_t>(shadowLight)]);
        shadowDrawn = DrawShadowMap(list, lightViewProjection);
    }
    bool shadowed = shadowLight >= 0 && casters && shadowTexture_;
    frame_ = {&list, shadowed ? shadowLight : -1, lightViewProjection, frame_.number + 1};

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    const glm::vec4& cc = list.view.clearColor;
    glClearColor(cc.r, cc.g, cc.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // see view_math.h

    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    int count = static_cast<int>(std::min<size_t>(list.lights.size(), shaders::kMaxLights));

    const glm::mat4 viewProjection = list.view.projection * list.view.view;
    auto depth = [&](const MeshDraw* d) {
        glm::vec3 c(d->model * glm::vec4(d->mesh->bounds.Center().x, d->mesh->bounds.Center().y,
                                         d->mesh->bounds.Center().z, 1));
        return glm::dot(c - list.view.position, c - list.view.position);
    };
    // Opaque pieces, then the lit room (mostly hidden behind them, so the depth test skips most
    // of its pixels), then the unlit background (seen only where nothing else is), then
    // transparent meshes from far to near. What lies wholly outside the view is not drawn.
    std::vector<const MeshDraw*> opaque, room, background, transparent;
    int culled = 0;
    for (const MeshDraw& d : list.meshes) {
        if (!d.mesh || d.mesh->indices.empty()) continue;
        if (!InView(d.mesh->bounds, d.model, viewProjection)) {
            ++culled;
        } else if (IsTransparent(d)) {
            transparent.push_back(&d);
        } else if (!IsRoomSized(d)) {
            opaque.push_back(&d);
        } else if (d.emission >= 0.99f) {
            background.push_back(&d);
        } else {
            room.push_back(&d);
        }
    }
    auto nearFirst = [&](const MeshDraw* a, const MeshDraw* b) { return depth(a) < depth(b); };
    // Pieces grouped by texture, which also picks the program (each change costs a software
    // rasteriser more than the depth test saves), near to far within a group. The group standing
    // highest on average comes first: furniture before the tiles it stands on, so that the tiles'
    // pixels it hides fail the depth test before their texture and shadow samples.
    std::map<std::string, glm::vec2> heights;  // per texture: the sum of the centres' heights, the count
    for (const MeshDraw* d : opaque) {
        glm::vec4 c = d->model * glm::vec4(d->mesh->bounds.Center().x, d->mesh->bounds.Center().y,
                                           d->mesh->bounds.Center().z, 1);
        heights[d->texture] += glm::vec2(c.y, 1);
    }
    auto standing = [&](const MeshDraw* d) {
        glm::vec2 h = heights.at(d->texture);
        return h.x / h.y;
    };
    std::sort(opaque.begin(), opaque.end(), [&](const MeshDraw* a, const MeshDraw* b) {
        if (a->texture != b->texture) {
            float ha = standing(a), hb = standing(b);
            if (ha != hb) return ha > hb;
            return a->texture < b->texture;
        }
        return depth(a) < depth(b);
    });
    std::sort(room.begin(), room.end(), nearFirst);
    std::sort(background.begin(), background.end(), nearFirst);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const MeshDraw* d : opaque) DrawMesh(*d, shadowed);
    // The room takes no shadows and no texture samples: shadows fall on the board, and the floor
    // fills most of the screen, where each per-pixel step is paid a million times.
    for (const MeshDraw* d : room) DrawRoomMesh(*d);
    // The background only where the floor leaves rows of the screen open.
    int hiddenBackgrounds = 0;
    for (const MeshDraw* d : background) {
        RowBand rows = BackgroundRows(room, *d, list.view, width, height);
        if (rows.y1 <= rows.y0) {
            ++culled;
            ++hiddenBackgrounds;
            continue;
        }
        bool clipped = rows.y0 > 0 || rows.y1 < height;
        if (clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, rows.y0, width, rows.y1 - rows.y0);
        }
        DrawRoomMesh(*d);
        if (clipped) glDisable(GL_SCISSOR_TEST);
    }
    int drawn = static_cast<int>(opaque.size() + room.size() + background.size()) - hiddenBackgrounds;
    std::stable_sort(transparent.begin(), transparent.end(),
                     [&](const MeshDraw* a, const MeshDraw* b) { return depth(a) > depth(b); });
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const MeshDraw* d : transparent) {
        if (d->blend == Blend::Additive) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        DrawMesh(*d, shadowed);
        ++drawn;
    }
    DrawParticles(list);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    if (stats) {
        stats->meshDraws = drawn;
        stats->culled = culled;
        stats->lights = count;
        stats->particles = 0;
        for (const ParticleBatch& b : list.particles) stats->particles += static_cast<int>(b.particles.size());
        ++stats->frames;
        if (shadowDrawn) ++stats->shadowPasses;
    }
}

void SceneRenderer::DrawParticles(const DrawList& list) {
    if (list.particles.empty()) return;
    glm::mat4 inv = glm::inverse(list.view.view);
    glm::vec3 right = glm::vec3(inv[0]), up = glm::vec3(inv[1]);
    sprites_.Use();
    sprites_.Set("uProjection", list.view.projection * list.view.view);
    sprites_.Set("uTexture", 0);
    sprites_.Set("uMode", 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(particles_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, particles_.vbo);
    for (const ParticleBatch& batch : list.particles) {
        if (batch.particles.empty()) continue;
        const TextureInfo& t = batch.texture.empty() ? textures_.White() : textures_.Get(batch.texture);
        particleVertices_.clear();
        for (const ParticleDraw& p : batch.particles) {
            // Only the part of the frame that shows: a flame fills half of its square.
            const glm::vec4& uv = p.uvRect;
            glm::vec4 part = VisiblePart(t.alpha, uv);
            if (part.z <= part.x || part.w <= part.y) continue;
            float c = std::cos(p.rotation), s = std::sin(p.rotation);
            glm::vec3 r = (right * c + up * s) * (p.size * 0.5f);
            glm::vec3 u = (up * c - right * s) * (p.size * 0.5f);
            const glm::vec2 lo = glm::vec2(part.x, part.y) * 2.0f - 1.0f, hi = glm::vec2(part.z, part.w) * 2.0f - 1.0f;
            const glm::vec3 corners[4] = {p.position + r * lo.x + u * lo.y, p.position + r * hi.x + u * lo.y,
                                          p.position + r * hi.x + u * hi.y, p.position + r * lo.x + u * hi.y};
            const float u0 = uv.x + uv.z * part.x, u1 = uv.x + uv.z * part.z;
            const float v0 = uv.y + uv.w * part.y, v1 = uv.y + uv.w * part.w;
            const glm::vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            for (int k : {0, 1, 2, 0, 2, 3}) {
                particleVertices_.insert(particleVertices_.end(),
                                         {corners[k].x, corners[k].y, corners[k].z, uvs[k].x, uvs[k].y,
                                          p.color.r, p.color.g, p.color.b, p.color.a});
            }
        }
        if (particleVertices_.empty()) continue;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(float)),
                     particleVertices_.data(), GL_STREAM_DRAW);
        glBindTexture(GL_TEXTURE_2D, t.id);
        if (batch.blend == Blend::Additive) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices_.size() / kSpriteVertexFloats));
    }
    glEnable(GL_CULL_FACE);
}

}  // namespace ember::gl
