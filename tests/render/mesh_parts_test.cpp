// A room-sized mesh split into parts keeps every triangle, each part's box holds its triangles,
// the parts follow one another in the index list, and a piece-sized mesh is left whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "frontend/gl/mesh_parts.h"

using namespace ember;
using namespace ember::gl;

namespace {

// A floor of `n` x `n` unit quads on y 0, rows along x; each vertex's uv names its quad.
MeshData Floor(int n) {
    MeshData m;
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            auto base = static_cast<uint32_t>(m.vertices.size());
            for (auto [dx, dz] : {std::array{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
                Vertex v;
                v.position = {static_cast<float>(x + dx), 0, static_cast<float>(z + dz)};
                v.uv = {static_cast<float>(x), static_cast<float>(z)};
                m.vertices.push_back(v);
            }
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + k);
        }
    }
    m.ComputeBounds();
    return m;
}

// Each triangle as its three corners' positions, sorted, so that orders can be compared.
std::vector<std::array<float, 9>> Triangles(const std::vector<Vertex>& v, const std::vector<uint32_t>& idx) {
    std::vector<std::array<float, 9>> out;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        std::array<float, 9> tri{};
        for (int c = 0; c < 3; ++c) {
            const Vec3& p = v[idx[t + c]].position;
            tri[c * 3] = p.x, tri[c * 3 + 1] = p.y, tri[c * 3 + 2] = p.z;
        }
        out.push_back(tri);
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(MeshParts, SplitsARoomSizedMeshByPlaceAndKeepsEveryTriangle) {
    MeshData floor = Floor(12);
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<MeshPart> parts;
    SplitIntoParts(floor, vertices, indices, parts);
    EXPECT_EQ(Triangles(vertices, indices), Triangles(floor.vertices, floor.indices));
    EXPECT_EQ(vertices.size(), floor.vertices.size());
    ASSERT_EQ(parts.size(), 16u);  // 12 units in cells of 3, both ways
    uint32_t next = 0;
    for (const MeshPart& part : parts) {
        EXPECT_EQ(part.firstIndex, next);
        next += part.indexCount;
        EXPECT_LE(part.bounds.max.x - part.bounds.min.x, kPartCell + 1e-4f);
        for (uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i) {
            const Vec3& p = vertices[indices[i]].position;
            EXPECT_TRUE(p.x >= part.bounds.min.x && p.x <= part.bounds.max.x && p.z >= part.bounds.min.z &&
                        p.z <= part.bounds.max.z);
        }
    }
    EXPECT_EQ(next, indices.size());

    MeshData piece = Floor(3);
    SplitIntoParts(piece, vertices, indices, parts);
    EXPECT_TRUE(parts.empty());
    EXPECT_EQ(indices, piece.indices);
}

}  // namespace
