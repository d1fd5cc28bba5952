// A room-sized mesh (floor, walls, background) split into parts by where its triangles lie, so
// that the parts out of view are not drawn: most of a floor lies behind the camera or beside the
// picture, and every vertex drawn is lit on the main thread of a software rasteriser.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/mesh.h"

namespace ember::gl {

struct MeshPart {
    uint32_t firstIndex = 0, indexCount = 0;
    Bounds bounds;  // local, of the part's triangles
};

// Meshes at least this large along an axis are split.
constexpr float kPartedMeshExtent = 9.0f;
// The side of a part's cell, in the mesh's units, across its two largest axes.
constexpr float kPartCell = 3.0f;

// The mesh's triangles reordered cell by cell (each triangle in the cell of its centre) and its
// vertices in the order the triangles first use them; `parts` gets one entry per cell that holds
// any. A mesh smaller than kPartedMeshExtent is left as it is, with no parts.
void SplitIntoParts(const MeshData& mesh, std::vector<Vertex>& vertices, std::vector<uint32_t>& indices,
                    std::vector<MeshPart>& parts);

}  // namespace ember::gl
