// Meshes as data: vertices with position, normal, colour and texture coordinates, and triangles.
// The library maps a mesh name to a mesh built in code on first use.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/math.h"

namespace ember {

struct Bounds {
    Vec3 min, max;
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
};

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Rgba color;
    Vec2 uv;
};

// How a renderer may draw the detail of a large surface without sampling its texture per pixel.
enum class SurfacePattern {
    None,
    // Boards or courses laid side by side: each quad's uv runs from an integer corner k to k + 1
    // (along u and across v), so the joints are where uv is whole.
    Boards,
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // triangles
    Bounds bounds;                  // local
    SurfacePattern pattern = SurfacePattern::None;
    void ComputeBounds();
};

class MeshLibrary {
public:
    using Builder = std::function<MeshData()>;
    static MeshLibrary& Get();
    void Register(const std::string& name, Builder builder);
    // The mesh of that name, built on first use; nullptr for an unknown name.
    std::shared_ptr<const MeshData> Find(const std::string& name);
    bool Has(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, Builder> builders_;
    std::map<std::string, std::shared_ptr<const MeshData>> built_;
};

// Registers a mesh builder at start-up: EMBER_REGISTER_MESH("SM_Stool_1x1", BuildStool);
struct MeshRegistrar {
    MeshRegistrar(const char* name, MeshLibrary::Builder builder) {
        MeshLibrary::Get().Register(name, std::move(builder));
    }
};
#define EMBER_MESH_CONCAT2(a, b) a##b
#define EMBER_MESH_CONCAT(a, b) EMBER_MESH_CONCAT2(a, b)
#define EMBER_REGISTER_MESH(name, fn) \
    static ::ember::MeshRegistrar EMBER_MESH_CONCAT(ember_mesh_, __LINE__)(name, fn)

}  // namespace ember
