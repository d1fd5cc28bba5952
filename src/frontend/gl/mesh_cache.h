// Meshes uploaded to the GPU once, kept for as long as their data lives.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "frontend/gl/gl_api.h"
#include "frontend/gl/mesh_parts.h"

#include "platform/mesh.h"

namespace ember::gl {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    std::vector<MeshPart> parts;  // a room-sized mesh's parts, drawn as far as they are in view
};

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    const GpuMesh& Get(const std::shared_ptr<const MeshData>& mesh);

private:
    struct Entry {
        std::weak_ptr<const MeshData> data;
        GpuMesh gpu;
    };
    std::unordered_map<const MeshData*, Entry> meshes_;
};

}  // namespace ember::gl
