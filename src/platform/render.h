// What the frontend draws: mesh renderers with their own material copies, and lights.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/mesh.h"
#include "platform/registry.h"

namespace ember {

enum class BlendMode { Opaque, Alpha, Additive };

// A material: a colour, an optional texture with offset and scale, and named colour and texture
// properties ("_Color" is the main colour, "_MainTex" the main texture).
struct Material {
    std::string name;
    Rgba color;
    std::string texture;  // content/textures/<texture>.png; empty: none
    BlendMode blend = BlendMode::Opaque;
    float emission = 0;  // 0..1: how much the colour glows regardless of lights

    Rgba GetColor(const std::string& property) const;
    void SetColor(const std::string& property, Rgba c);
    Vec2 GetTextureOffset(const std::string& property) const;
    void SetTextureOffset(const std::string& property, Vec2 offset);
    Vec2 GetTextureScale(const std::string& property) const;
    void SetTextureScale(const std::string& property, Vec2 scale);

private:
    std::map<std::string, Rgba> colors_;
    std::map<std::string, Vec2> offsets_;
    std::map<std::string, Vec2> scales_;
};

// Anything drawn with a material: mesh renderers and particle emitters.
class Renderer : public Behaviour {
public:
    // This renderer's own copy of its material: changing it changes this renderer alone.
    virtual Material& GetMaterial() = 0;
};

class MeshRenderer : public Renderer {
public:
    // Level-set: the mesh asset's name and the material the copy starts from.
    std::string mesh;
    Rgba color{1, 1, 1, 1};
    std::string texture;
    BlendMode blend = BlendMode::Opaque;
    float emission = 0;
    bool castShadows = true;

    Material& GetMaterial() override;
    // The name the engine gives the renderer's own copy of its mesh: "<mesh> Instance".
    std::string MeshName() const { return mesh + " Instance"; }
    std::shared_ptr<const MeshData> Mesh() const;
    // The mesh's bounding box in world space (the node's position when it has no mesh).
    Bounds WorldBounds() const;

    // Also names, once, a mesh or texture that no asset answers to: it would draw as nothing or
    // as plain white.
    void Wake() override;
    static void Describe(Kind<MeshRenderer>& k);

private:
    std::unique_ptr<Material> material_;
    mutable std::shared_ptr<const MeshData> meshData_;
    mutable std::string meshDataName_;
};

enum class LightType { Directional, Point, Spot };

class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    Rgba color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;       // point and spot, world units
    float spotAngle = 30;   // spot, full cone angle in degrees
    bool castShadows = false;

    static void Describe(Kind<Light>& k);
};

}  // namespace ember
