/*
 * Groups a large mesh's triangles by place, so that each group is one contiguous run of indices
 * with its own bounds. A grid is laid over the two longest axes, each triangle is given the cell
 * of its centre, and a sort by cell brings neighbours together. The last loop then writes the new
 * indices and vertices and opens a part whenever the cell changes.
 */
#include "frontend/gl/mesh_parts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ember::gl {

namespace {
float Axis(const Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
}  // namespace

void SplitIntoParts(const MeshData& mesh, std::vector<Vertex>& vertices, std::vector<uint32_t>& indices,
                    std::vector<MeshPart>& parts) {
    // Plain copies first, so that the early return below leaves complete buffers for the caller to
    // upload.
    vertices = mesh.vertices;
    indices = mesh.indices;
    parts.clear();
    const Vec3 size = mesh.bounds.Size();
    int axes[3] = {0, 1, 2};
    std::sort(axes, axes + 3, [&](int a, int b) { return Axis(size, a) > Axis(size, b); });
    if (Axis(size, axes[0]) < kPartedMeshExtent || indices.size() < 3) return;
    const int a = axes[0], b = axes[1];
    // An extent of 10 gives ceil(10 / 3) = 4 columns; an extent of 0 on the second axis still
    // gives one row.
    const int columns = std::max(1, static_cast<int>(std::ceil(Axis(size, a) / kPartCell)));
    const int rows = std::max(1, static_cast<int>(std::ceil(Axis(size, b) / kPartCell)));
    auto cellOf = [&](size_t triangle) {
        Vec3 c = (mesh.vertices[mesh.indices[triangle * 3]].position + mesh.vertices[mesh.indices[triangle * 3 + 1]].position +
                  mesh.vertices[mesh.indices[triangle * 3 + 2]].position) *
                 (1.0f / 3.0f);
        // A centre on the far edge would fall outside the grid: at 9 of 9 units, 9 / 3 = 3 is
        // clamped to column 2.
        int i = std::clamp(static_cast<int>((Axis(c, a) - Axis(mesh.bounds.min, a)) / kPartCell), 0, columns - 1);
        int j = std::clamp(static_cast<int>((Axis(c, b) - Axis(mesh.bounds.min, b)) / kPartCell), 0, rows - 1);
        // Numbered row by row, so cells side by side in a row get consecutive numbers and their
        // parts can be merged into one draw call.
        return j * columns + i;
    };
    const size_t triangles = mesh.indices.size() / 3;
    std::vector<int> cell(triangles);
    std::vector<size_t> order(triangles);
    for (size_t t = 0; t < triangles; ++t) {
        cell[t] = cellOf(t);
        order[t] = t;
    }
    // Stable, so triangles within a cell keep the mesh's own order.
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return cell[x] < cell[y]; });
    // Vertices in the order of first use, so that each part's vertices lie together.
    constexpr uint32_t kUnset = std::numeric_limits<uint32_t>::max();
    std::vector<uint32_t> remap(mesh.vertices.size(), kUnset);
    vertices.clear();
    indices.clear();
    for (size_t k = 0; k < triangles; ++k) {
        const size_t t = order[k];
        // The first test also guards the second: order[k - 1] is not read when k is 0.
        if (parts.empty() || cell[t] != cell[order[k - 1]]) {
            MeshPart p;
            p.firstIndex = static_cast<uint32_t>(indices.size());
            const float inf = std::numeric_limits<float>::infinity();
            // An inside-out box, so that the first corner sets both its ends.
            p.bounds = {{inf, inf, inf}, {-inf, -inf, -inf}};
            parts.push_back(p);
        }
        MeshPart& part = parts.back();
        for (int corner = 0; corner < 3; ++corner) {
            const uint32_t old = mesh.indices[t * 3 + corner];
            // A vertex shared between cells is stored once, with the part that meets it first;
            // later parts index back to it.
            if (remap[old] == kUnset) {
                remap[old] = static_cast<uint32_t>(vertices.size());
                vertices.push_back(mesh.vertices[old]);
            }
            indices.push_back(remap[old]);
            const Vec3& p = mesh.vertices[old].position;
            part.bounds.min = {std::min(part.bounds.min.x, p.x), std::min(part.bounds.min.y, p.y), std::min(part.bounds.min.z, p.z)};
            part.bounds.max = {std::max(part.bounds.max.x, p.x), std::max(part.bounds.max.y, p.y), std::max(part.bounds.max.z, p.z)};
        }
        part.indexCount += 3;
    }
}

}  // namespace ember::gl
