/*
 * Uploads a mesh on first request and hands back the same buffers on later ones. Entries are found
 * by the mesh's address, and a weak pointer beside each tells whether that address still belongs
 * to the same mesh. The destructor deletes GL objects, so the context must still be current then.
 */
#include "frontend/gl/mesh_cache.h"

#include <cstddef>

namespace ember::gl {

namespace {
void Release(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ebo) glDeleteBuffers(1, &m.ebo);
    // Zeroed names make a second Release do nothing.
    m = {};
}
}  // namespace

MeshCache::~MeshCache() {
    for (auto& [key, e] : meshes_) Release(e.gpu);
}

const GpuMesh& MeshCache::Get(const std::shared_ptr<const MeshData>& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end()) {
        // An expired pointer locks to null, which never equals the live mesh passed in.
        if (it->second.data.lock() == mesh) return it->second.gpu;
        Release(it->second.gpu);  // the address was reused by another mesh
        meshes_.erase(it);
    }
    GpuMesh g;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    SplitIntoParts(*mesh, vertices, indices, g.parts);
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &g.ebo);
    // The vertex array records this binding, so it must be made while g.vao is bound; drawing
    // later binds the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(Vertex);
    // Locations 0 to 3 are position, normal, colour and uv, and the vertex shaders must use the
    // same numbers.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(indices.size());
    // References into an unordered_map survive rehashing, so the result stays valid until its
    // entry is erased.
    return meshes_.emplace(mesh.get(), Entry{mesh, g}).first->second.gpu;
}

}  // namespace ember::gl
