// Tables: the round side table, square and long tables, and the heavy thick-topped one. Feet at
// local y -0.5; longer tables reach along +x from the cell around the origin.
#include "meshes/mesh_builder.h"

namespace ember::meshes {
namespace {

using namespace palette;

constexpr float kFloor = -0.5f;

// A plank top made of boards running along x, its upper face at `top`.
void PlankTop(MeshBuilder& b, float x0, float x1, float z0, float z1, float top, float thickness,
              Rgba colour, int seed) {
    int boards = std::max(2, static_cast<int>((z1 - z0) / 0.2f + 0.5f));
    float w = (z1 - z0) / boards;
    for (int i = 0; i < boards; ++i) {
        b.TopBevelBox({(x0 + x1) / 2, top - thickness / 2, z0 + w * (i + 0.5f)},
                   {x1 - x0, thickness, w - 0.008f}, 0.012f, Vary(colour, seed + i * 13, 0.1f));
    }
}

// A square-legged table from x0 to x1, top at `top`, with aprons under the top.
void LeggedTable(MeshBuilder& b, float x0, float x1, float depth, float top, float thickness,
                 float leg, Rgba wood, int seed) {
    PlankTop(b, x0, x1, -depth / 2, depth / 2, top, thickness, wood, seed);
    float under = top - thickness;
    float lx0 = x0 + leg, lx1 = x1 - leg, lz = depth / 2 - leg;
    int spans = std::max(1, static_cast<int>((x1 - x0) / 2.6f));
    for (int i = 0; i <= spans; ++i) {
        float x = lx0 + (lx1 - lx0) * static_cast<float>(i) / static_cast<float>(spans);
        for (float z : {-lz, lz}) {
            b.BevelBox({x, (kFloor + under) / 2, z}, {leg * 1.2f, under - kFloor, leg * 1.2f},
                       0.012f, Scale(wood, 0.8f));
        }
        b.Box({x, kFloor + 0.12f, 0}, {0.05f, 0.05f, depth - 2 * leg}, Scale(wood, 0.7f));
    }
    for (float z : {-lz, lz}) {
        b.Box({(x0 + x1) / 2, under - 0.05f, z}, {lx1 - lx0, 0.1f, 0.04f}, Scale(wood, 0.75f));
    }
    b.Box({(x0 + x1) / 2, under - 0.05f, 0}, {lx1 - lx0, 0.04f, 0.04f}, Scale(wood, 0.7f));
}

// A low round side table: top at 0.5 on a turned pedestal with three feet.
MeshData RoundTable() {
    MeshBuilder b;
    const float top = kFloor + 0.5f;
    b.Lathe({0, top - 0.05f, 0},
            {{0, 0}, {0.36f, 0}, {0.4f, 0.02f}, {0.4f, 0.04f}, {0.38f, 0.05f}, {0, 0.05f}}, 28,
            kLightWood);
    b.Lathe({0, kFloor + 0.04f, 0},
            {{0, 0}, {0.07f, 0}, {0.05f, 0.1f}, {0.045f, 0.2f}, {0.06f, 0.3f}, {0.04f, 0.38f},
             {0.06f, 0.41f}, {0, 0.41f}},
            12, kWood);
    for (int i = 0; i < 3; ++i) {
        b.Push({0, kFloor, 0}, {0, 120.0f * i, 0});
        b.BevelBox({0.16f, 0.035f, 0}, {0.3f, 0.07f, 0.06f}, 0.015f, kDarkWood);
        b.Pop();
    }
    return b.Finish();
}

MeshData SquareTable() {
    MeshBuilder b;
    LeggedTable(b, -0.44f, 0.44f, 0.88f, kFloor + 0.62f, 0.06f, 0.06f, kWood, 3);
    return b.Finish();
}

// A tall work table over three tiles (top at 1.0) with a shelf below.
MeshData WorkTable() {
    MeshBuilder b;
    LeggedTable(b, -0.46f, 2.46f, 0.86f, kFloor + 1.0f, 0.07f, 0.07f, kRedWood, 5);
    PlankTop(b, -0.36f, 2.36f, -0.33f, 0.33f, kFloor + 0.3f, 0.04f, Scale(kRedWood, 0.85f), 9);
    return b.Finish();
}

// The long feast table over eight tiles: top at 0.76, iron corner plates.
MeshData FeastTable() {
    MeshBuilder b;
    LeggedTable(b, -0.47f, 7.47f, 0.9f, kFloor + 0.76f, 0.07f, 0.07f, kWood, 11);
    for (float x : {-0.42f, 7.42f}) {
        for (float z : {-0.4f, 0.4f}) {
            b.Box({x, kFloor + 0.725f, z}, {0.1f, 0.07f, 0.1f}, kIron);
        }
    }
    return b.Finish();
}

// A heavy table on two tiles: a thick slab top at 0.8 on block legs, iron straps.
MeshData ThickTable() {
    MeshBuilder b;
    const float top = kFloor + 0.8f, slab = 0.16f;
    b.BevelBox({0.5f, top - slab / 2, 0}, {1.9f, slab, 0.9f}, 0.035f, kDarkWood);
    for (float x : {-0.3f, 1.3f}) {
        b.BevelBox({x, (kFloor + top - slab) / 2, 0}, {0.22f, top - slab - kFloor, 0.7f}, 0.03f,
                   Scale(kDarkWood, 0.85f));
        b.Box({x, top - slab / 2, 0}, {0.08f, slab + 0.01f, 0.92f}, kIron);
    }
    b.BevelBox({0.5f, kFloor + 0.18f, 0}, {1.5f, 0.1f, 0.12f}, 0.02f, Scale(kDarkWood, 0.75f));
    return b.Finish();
}

MeshRegistrar table("table", RoundTable);
MeshRegistrar table1("SM_Table_1x1", SquareTable);
MeshRegistrar table3("SM_Table_1x3", WorkTable);
MeshRegistrar table8("SM_Table_1x8", FeastTable);
MeshRegistrar thick("thick_wooden_table", ThickTable);

}  // namespace
}  // namespace ember::meshes
