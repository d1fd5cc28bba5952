// One frame as the OpenGL renderer sees it: meshes with their materials, lights, camera-facing
// particles and the UI, gathered from the world each frame. Plain data, no GL in here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/mesh.h"

namespace ember::gl {

enum class Blend { Opaque, Alpha, Additive };

struct MeshDraw {
    std::shared_ptr<const MeshData> mesh;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    std::string texture;           // content/textures/<texture>.png; empty: none
    glm::vec4 texTransform{0, 0, 1, 1};  // offset xy, scale zw
    Blend blend = Blend::Opaque;
    float emission = 0;            // 0..1
    bool castShadows = true;

    // The eight corners of the mesh's box, in the world.
    void WorldCorners(glm::vec3 out[8]) const {
        const Bounds& b = mesh->bounds;
        for (int i = 0; i < 8; ++i) {
            glm::vec4 p{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                        (i & 4) ? b.max.z : b.min.z, 1};
            out[i] = glm::vec3(model * p);
        }
    }
};

enum class LightKind { Directional, Point, Spot };

struct LightDraw {
    LightKind kind = LightKind::Directional;
    glm::vec3 position{0.0f};
    glm::vec3 direction{0, -1, 0};  // where the light shines
    glm::vec3 color{1.0f};
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;           // full cone, degrees
    bool castShadows = false;
};

struct ParticleDraw {
    glm::vec3 position{0.0f};
    float size = 0.1f;              // world units across
    float rotation = 0;             // radians about the view axis
    glm::vec4 color{1.0f};
    glm::vec4 uvRect{0, 0, 1, 1};   // x, y, width, height in the texture
};

struct ParticleBatch {
    std::string texture;
    Blend blend = Blend::Additive;
    std::vector<ParticleDraw> particles;
};

struct ViewDraw {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec4 clearColor{0.05f, 0.04f, 0.08f, 1};
};

// UI in pixels, origin at the bottom left, y up.
struct UiRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct UiQuad {
    UiRect rect;
    std::string texture;           // empty: a plain tinted rectangle
    glm::vec4 color{1.0f};
    float border = 0;              // 9-slice border of the sprite in pixels of the picture
    float borderScale = 1;         // how large one picture pixel of the border is on screen
    glm::vec4 uvRect{0, 0, 1, 1};
};

enum class TextAlign { Left, Center, Right };

struct UiText {
    UiRect rect;
    std::string text;              // UTF-8
    float size = 24;               // pixel height of the font
    glm::vec4 color{1.0f};
    TextAlign align = TextAlign::Center;
    bool wrap = true;
};

// UI items in painting order: each item is a quad or a text.
struct UiItem {
    bool isText = false;
    UiQuad quad;
    UiText text;
};

struct DrawList {
    ViewDraw view;
    std::vector<MeshDraw> meshes;
    std::vector<LightDraw> lights;
    std::vector<ParticleBatch> particles;
    std::vector<UiItem> ui;
    glm::vec3 ambientSky{0.11f, 0.10f, 0.18f};
    glm::vec3 ambientGround{0.10f, 0.06f, 0.035f};
};

}  // namespace ember::gl
