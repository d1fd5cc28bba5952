/*
 * Measures meshes and maps names to builders and to finished meshes. The first Find of a name runs
 * its builder, computes the bounds and stores the result, which later calls share. One mutex
 * guards both maps.
 */
#include "platform/mesh.h"

#include <algorithm>

namespace ember {

void MeshData::ComputeBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starts from a real vertex, not from zero, so the box does not stretch to the origin.
    bounds.min = bounds.max = vertices[0].position;
    for (const auto& v : vertices) {
        bounds.min = {std::min(bounds.min.x, v.position.x), std::min(bounds.min.y, v.position.y),
                      std::min(bounds.min.z, v.position.z)};
        bounds.max = {std::max(bounds.max.x, v.position.x), std::max(bounds.max.y, v.position.y),
                      std::max(bounds.max.z, v.position.z)};
    }
}

MeshLibrary& MeshLibrary::Get() {
    // Created on the first call, so static registrars in different source files can run in any
    // order.
    static MeshLibrary library;
    return library;
}

void MeshLibrary::Register(const std::string& name, Builder builder) {
    std::lock_guard<std::mutex> lock(mutex_);
    builders_[name] = std::move(builder);
    // Drops the mesh of the replaced builder; the next Find builds anew, while holders of the old
    // pointer keep it alive.
    built_.erase(name);
}

std::shared_ptr<const MeshData> MeshLibrary::Find(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = built_.find(name);
    if (it != built_.end()) return it->second;
    auto b = builders_.find(name);
    if (b == builders_.end()) return nullptr;
    // The builder runs with the mutex held, so it must not call back into the library.
    auto mesh = std::make_shared<MeshData>(b->second());
    mesh->ComputeBounds();
    built_[name] = mesh;
    return mesh;
}

bool MeshLibrary::Has(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return builders_.count(name) > 0;
}

std::vector<std::string> MeshLibrary::Names() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> names;
    for (const auto& [n, b] : builders_) names.push_back(n);
    return names;
}

}  // namespace ember
