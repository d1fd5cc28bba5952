// The board and the room around it: tiles (plain, raised, bonus, pressure plate), the floorboards,
// the stone walls and the background surface. A tile's top face is at local y 0.5, so a tile
// node at y 0 carries pieces whose nodes stand at y 1 with their feet at y 0.5.
#include "meshes/mesh_builder.h"

namespace ember::meshes {
namespace {

using namespace palette;

constexpr float kTileTop = 0.5f;
constexpr float kTileSize = 0.94f;  // leaves a thin gap between neighbours
const Rgba kTileStone{0.58f, 0.55f, 0.5f};

// A stone slab from `bottom` up to the tile top, with a few darker chips on its face.
void Slab(MeshBuilder& b, float bottom, Rgba colour) {
    float h = kTileTop - bottom;
    // A lighter inner panel makes each tile read as a cut flag (one quad: tiles are many). The
    // slab's top is a frame around it, a hair under its edge so that no crack shows: every
    // rasterised pixel costs, also one that fails the depth test.
    const float panel = kTileSize - 0.2f;
    b.Quad({0, kTileTop + 0.003f, 0}, {panel, panel}, {0, 1, 0}, Scale(colour, 1.07f), {panel, panel});
    b.TopBevelBox({0, bottom + h / 2, 0}, {kTileSize, h, kTileSize}, 0.045f, colour,
                  {panel - 0.02f, panel - 0.02f});
}

MeshData FloorTile() {
    MeshBuilder b;
    Slab(b, 0.25f, kTileStone);
    return b.Finish();
}

MeshData RaisedTile() {
    MeshBuilder b;
    // A column down to the room floor of the board below, and a lighter cap.
    b.Box({0, -0.25f, 0}, {kTileSize - 0.06f, 1.0f, kTileSize - 0.06f}, Scale(kTileStone, 0.72f));
    Slab(b, 0.25f, Scale(kTileStone, 1.1f));
    return b.Finish();
}

MeshData BonusTile() {
    MeshBuilder b;
    Slab(b, 0.25f, kTileStone);
    // A brass ring set into the stone with a glowing ember stone in the middle.
    b.Lathe({0, kTileTop, 0}, {{0.24f, 0}, {0.3f, 0}, {0.3f, 0.02f}, {0.24f, 0.02f}, {0.24f, 0}},
            24, kBrass);
    b.Cylinder({0, kTileTop, 0}, 0.09f, 0.025f, 12, kEmber);
    for (int i = 0; i < 4; ++i) {
        b.Push({0, 0, 0}, {0, 45.0f + 90.0f * i, 0});
        b.Box({0.36f, kTileTop + 0.008f, 0}, {0.08f, 0.02f, 0.03f}, kBrass);
        b.Pop();
    }
    return b.Finish();
}

MeshData PressurePlate() {
    MeshBuilder b;
    Slab(b, 0.25f, Scale(kTileStone, 0.9f));
    // A riveted iron plate standing a little proud of the stone.
    b.BevelBox({0, kTileTop + 0.02f, 0}, {0.7f, 0.04f, 0.7f}, 0.015f, kIron);
    b.BevelBox({0, kTileTop + 0.04f, 0}, {0.5f, 0.01f, 0.5f}, 0.004f, Scale(kIron, 1.3f));
    for (float x : {-0.3f, 0.3f}) {
        for (float z : {-0.3f, 0.3f}) b.Sphere({x, kTileTop + 0.035f, z}, 0.015f, 8, kBrass);
    }
    return b.Finish();
}

// Dark floorboards running along x, joints staggered; top face at local y 0, centred on the
// board. It reaches 16 units to the sides and towards the camera and 10.5 units back, just past
// the background standing behind the largest board (10.2 units back), so that a tall view (a
// phone held upright) sees no edge of it, only the floor meeting the background.
// The floor fills most of the screen, so each board is one quad and the boards meet edge to edge:
// the renderer draws the joints and the grain from the board pattern of the uv (each board's uv
// runs from a whole-number corner to the next), not from a texture sampled at every pixel.
MeshData RoomFloor() {
    MeshBuilder b;
    const float width = 0.32f, half = 16.0f, back = 10.5f;
    struct Board {
        size_t firstVertex;
        Vec2 corner;
    };
    std::vector<Board> boards;
    int row = 0;
    for (float z = -half; z < back - 1e-3f; z += width, ++row) {
        float x = -half - static_cast<float>(row % 3) * 0.9f;
        float z1 = std::min(z + width, back);
        int plank = 0;
        while (x < half) {
            float len = 2.2f + static_cast<float>((row * 7 + plank * 3) % 5) * 0.35f;
            float x0 = std::max(x, -half), x1 = std::min(x + len, half);
            if (x1 - x0 > 0.05f) {
                boards.push_back({b.VertexCount(), {static_cast<float>((row * 5 + plank * 3) % 7),
                                                    static_cast<float>((row * 3 + plank) % 5)}});
                b.Quad({(x0 + x1) / 2, 0, (z + z1) / 2}, {x1 - x0, z1 - z}, {0, 1, 0},
                       Vary(Scale(kDarkWood, 0.8f), row * 31 + plank, 0.16f));
            }
            x += len;
            ++plank;
        }
    }
    MeshData data = b.Finish();
    for (const Board& board : boards) {
        for (size_t i = board.firstVertex; i < board.firstVertex + 4; ++i) {
            data.vertices[i].uv = data.vertices[i].uv + board.corner;
        }
    }
    data.pattern = SurfacePattern::Boards;
    return data;
}

// A stone wall 12 units wide and 4 tall, centred on x, standing on local y 0, 0.6 thick along z;
// a dark beam along the top and a wooden skirting at the foot.
MeshData RoomWall() {
    MeshBuilder b;
    const float half = 6.0f, rowHeight = 0.42f, depth = 0.6f;
    int row = 0;
    for (float y = 0.12f; y < 3.7f; y += rowHeight, ++row) {
        float x = -half - (row % 2) * 0.45f;
        int block = 0;
        while (x < half) {
            float len = 0.7f + static_cast<float>((row * 5 + block * 7) % 4) * 0.14f;
            float x0 = std::max(x, -half), x1 = std::min(x + len, half);
            if (x1 - x0 > 0.05f) {
                float jut = static_cast<float>((row + block * 3) % 3) * 0.015f;
                // Plain blocks: the wall is large on screen and far away, so it stays cheap.
                b.Box({(x0 + x1) / 2, y + rowHeight / 2, -jut / 2},
                      {x1 - x0 - 0.035f, rowHeight - 0.035f, depth + jut},
                      Vary(kStone, row * 17 + block * 5, 0.16f));
            }
            x += len;
            ++block;
        }
    }
    b.Box({0, 1.9f, 0.02f}, {2 * half, 3.8f, depth - 0.04f}, Scale(kDarkStone, 0.45f));  // mortar
    b.BevelBox({0, 0.07f, -depth / 2 - 0.03f}, {2 * half, 0.14f, 0.06f}, 0.01f, kDarkWood);
    b.BevelBox({0, 3.85f, -0.05f}, {2 * half, 0.3f, depth + 0.1f}, 0.03f, Scale(kDarkWood, 0.8f));
    return b.Finish();
}

// The background surface: 10 x 10 units in the x-z plane, facing up, brighter in the middle so
// that its colour pulse reads as a glow. Its colour comes from its material.
MeshData Background() {
    MeshBuilder b;
    // Few cells: the surface spans a large part of the screen, mostly hidden behind the floor.
    const int n = 4;
    const float size = 10.0f, cell = size / n;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            float x = -size / 2 + cell * (i + 0.5f), z = -size / 2 + cell * (j + 0.5f);
            b.Quad({x, 0, z}, {cell, cell}, {0, 1, 0}, {1, 1, 1, 1},
                   {1.0f / n, 1.0f / n});
        }
    }
    MeshData data = b.Finish();
    for (Vertex& v : data.vertices) {
        float d = std::sqrt(v.position.x * v.position.x + v.position.z * v.position.z) / (size / 2);
        float f = 1.0f - 0.45f * Clamp01(d);
        v.color = {f, f, f, 1};
        v.uv = {v.position.x / size + 0.5f, v.position.z / size + 0.5f};
    }
    return data;
}

// A flat glowing ring lying on a tile (local y 0, facing up), a little wider than the tile so
// that a piece standing in it does not hide it: the marks of the goal and of a broken chain.
// White, brighter on its inner edge; the material's colour tints it.
MeshData RingMark() {
    MeshBuilder b;
    const int sides = 32;
    const float inner = 0.44f, outer = 0.6f;
    const Rgba bright{1, 1, 1, 1}, soft{0.45f, 0.45f, 0.45f, 1};
    auto at = [](float r, int i) {
        float a = 6.2831853f * static_cast<float>(i) / sides;
        return Vec3{r * std::cos(a), 0, r * std::sin(a)};
    };
    for (int i = 0; i < sides; ++i) {
        Vec3 a = at(inner, i), c = at(inner, i + 1), d = at(outer, i), e = at(outer, i + 1);
        b.Triangle(a, d, e, {0, 1, 0}, bright);
        b.Triangle(a, e, c, {0, 1, 0}, bright);
    }
    MeshData data = b.Finish();
    for (Vertex& v : data.vertices) {
        float r = std::sqrt(v.position.x * v.position.x + v.position.z * v.position.z);
        v.color = r < (inner + outer) / 2 ? bright : soft;
    }
    return data;
}

MeshRegistrar ringMark("ring_mark", RingMark);
MeshRegistrar floorTile("floor_tile", FloorTile);
MeshRegistrar raisedTile("raised_tile", RaisedTile);
MeshRegistrar bonusTile("bonus_tile", BonusTile);
MeshRegistrar pressurePlate("pressure_plate", PressurePlate);
MeshRegistrar roomFloor("room_floor", RoomFloor);
MeshRegistrar roomWall("room_wall", RoomWall);
MeshRegistrar background("background", Background);

}  // namespace
}  // namespace ember::meshes
