// Seats of the room: stool, chair, bench and the corner couch. Furniture stands with its feet at
// local y -0.5 (the tile top under a piece whose node is at tile y + 1) on the cell around the
// origin; longer pieces reach along +x, one unit per tile.
#include "meshes/mesh_builder.h"

namespace ember::meshes {
namespace {

using namespace palette;

constexpr float kFloor = -0.5f;

// A turned leg from the floor up to `top`, splayed by `tilt` degrees.
void Leg(MeshBuilder& b, Vec3 foot, float top, float radius, Rgba colour, Vec3 tilt = {}) {
    b.Push(foot, tilt);
    b.Cone({0, 0, 0}, radius * 0.8f, radius, top - foot.y, 8, colour);
    b.Pop();
}

// A tall bar stool: round seat at 1.2 above the floor on four splayed legs with a rung ring.
MeshData Stool() {
    MeshBuilder b;
    const float seat = kFloor + 1.2f;
    for (int i = 0; i < 4; ++i) {
        b.Push({0, 0, 0}, {0, 45.0f + 90.0f * i, 0});
        Leg(b, {0.24f, kFloor, 0}, seat - 0.06f, 0.035f, kWood, {0, 0, 6});
        b.Box({0.12f, kFloor + 0.42f, 0}, {0.2f, 0.035f, 0.035f}, kDarkWood);
        b.Pop();
    }
    b.Lathe({0, seat - 0.08f, 0},
            {{0, 0}, {0.24f, 0}, {0.28f, 0.03f}, {0.29f, 0.06f}, {0.27f, 0.08f}, {0, 0.08f}}, 20,
            kLightWood);
    b.Cylinder({0, seat - 0.11f, 0}, 0.14f, 0.03f, 12, kIron);
    return b.Finish();
}

// A ladder-back chair: seat at 0.56, back rising to 1.1 on the -z side.
MeshData Chair() {
    MeshBuilder b;
    const float seat = kFloor + 0.56f, back = kFloor + 1.1f;
    for (float x : {-0.26f, 0.26f}) {
        Leg(b, {x, kFloor, 0.26f}, seat - 0.05f, 0.03f, kWood);
        b.BevelBox({x, (kFloor + back) / 2, -0.27f}, {0.06f, back - kFloor, 0.06f}, 0.012f, kWood);
        b.Sphere({x, back, -0.27f}, 0.045f, 10, kDarkWood);
    }
    b.BevelBox({0, seat - 0.03f, 0}, {0.62f, 0.06f, 0.62f}, 0.02f, kLightWood);
    b.BevelBox({0, seat + 0.005f, 0.02f}, {0.52f, 0.02f, 0.5f}, 0.01f, kCloth);  // cushion
    for (float y : {seat + 0.14f, seat + 0.28f, seat + 0.42f}) {
        b.BevelBox({0, y, -0.27f}, {0.5f, 0.07f, 0.03f}, 0.01f, kWood);
    }
    b.Box({0, kFloor + 0.15f, 0.26f}, {0.5f, 0.03f, 0.03f}, kDarkWood);
    b.Box({0, kFloor + 0.15f, -0.27f}, {0.5f, 0.03f, 0.03f}, kDarkWood);
    return b.Finish();
}

// A low plank bench over three tiles: top at 0.44, on three trestles with iron straps.
MeshData Bench() {
    MeshBuilder b;
    const float top = kFloor + 0.44f;
    for (int i = 0; i < 3; ++i) {
        b.TopBevelBox({-0.48f + 1.0f * i + 0.49f, top - 0.04f, -0.13f}, {0.98f, 0.08f, 0.25f}, 0.015f,
                   Vary(kWood, i * 3 + 1, 0.1f));
        b.TopBevelBox({-0.48f + 1.0f * i + 0.49f, top - 0.04f, 0.13f}, {0.98f, 0.08f, 0.25f}, 0.015f,
                   Vary(kWood, i * 3 + 2, 0.1f));
    }
    for (float x : {0.0f, 1.0f, 2.0f}) {
        for (float z : {-0.2f, 0.2f}) {
            b.Push({x, kFloor, z}, {z * 40.0f, 0, 0});
            b.BevelBox({0, (top - 0.08f - kFloor) / 2, 0}, {0.09f, top - 0.08f - kFloor, 0.07f},
                       0.012f, kDarkWood);
            b.Pop();
        }
        b.Box({x, top - 0.1f, 0}, {0.1f, 0.04f, 0.5f}, kDarkWood);
        b.Box({x, top - 0.005f, 0}, {0.06f, 0.012f, 0.54f}, kIron);
    }
    b.Box({1.0f, kFloor + 0.14f, 0}, {2.1f, 0.05f, 0.05f}, kDarkWood);
    return b.Finish();
}

// An L-shaped couch on three tiles: (0, 0), (1, 0) and the corner's arm (1, 1). Seat at 0.53,
// back at 0.8 along the -z side of the first two and the +x side of the last two.
MeshData CornerCouch() {
    MeshBuilder b;
    const float seat = kFloor + 0.53f, back = kFloor + 0.8f;
    const Rgba fabric{0.42f, 0.18f, 0.16f};
    // Frame and base.
    b.BevelBox({0.5f, kFloor + 0.14f, 0}, {1.9f, 0.2f, 0.86f}, 0.03f, kDarkWood);
    b.BevelBox({1.0f, kFloor + 0.14f, 0.95f}, {0.86f, 0.2f, 1.0f}, 0.03f, kDarkWood);
    for (Vec3 foot : {Vec3{-0.4f, 0, -0.38f}, Vec3{-0.4f, 0, 0.38f}, Vec3{1.38f, 0, -0.38f},
                      Vec3{0.62f, 0, 1.38f}, Vec3{1.38f, 0, 1.38f}, Vec3{0.6f, 0, 0.38f}}) {
        b.Cylinder({foot.x, kFloor, foot.z}, 0.04f, 0.05f, 8, kDarkWood);
    }
    // Seat cushions.
    for (Vec3 c : {Vec3{0, 0, 0.06f}, Vec3{1.0f, 0, 0.06f}, Vec3{0.94f, 0, 1.0f}}) {
        b.BevelBox({c.x, (kFloor + 0.24f + seat) / 2, c.z}, {0.86f, seat - kFloor - 0.24f, 0.74f},
                   0.07f, Vary(fabric, static_cast<int>(c.x * 7 + c.z * 3), 0.06f));
    }
    // Back rests and the far arm.
    b.BevelBox({0.55f, (seat + back) / 2 - 0.1f, -0.36f}, {1.9f, back - seat + 0.2f, 0.18f}, 0.06f,
               Scale(fabric, 0.85f));
    b.BevelBox({1.36f, (seat + back) / 2 - 0.1f, 0.55f}, {0.18f, back - seat + 0.2f, 1.85f}, 0.06f,
               Scale(fabric, 0.85f));
    b.BevelBox({-0.4f, seat - 0.02f, 0.02f}, {0.14f, 0.16f, 0.8f}, 0.05f, Scale(fabric, 0.9f));
    b.BevelBox({0.94f, seat - 0.02f, 1.4f}, {0.7f, 0.16f, 0.14f}, 0.05f, Scale(fabric, 0.9f));
    // A pair of brass studs on the arm caps.
    b.Sphere({-0.4f, seat + 0.06f, -0.3f}, 0.02f, 8, kBrass);
    b.Sphere({0.7f, seat + 0.06f, 1.4f}, 0.02f, 8, kBrass);
    return b.Finish();
}

MeshRegistrar stool("SM_Stool_1x1", Stool);
MeshRegistrar chair("SM_Chair_1x1", Chair);
MeshRegistrar bench("SM_bench_1x3", Bench);
MeshRegistrar corner("corner_couch18", CornerCouch);

}  // namespace
}  // namespace ember::meshes
