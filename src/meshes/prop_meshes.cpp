// Props of the room: the firewood basket, the barrels, the shelf, the stuffed stag and the
// shield. Feet at local y -0.5; longer pieces reach along +x.
#include <cmath>

#include "meshes/mesh_builder.h"

namespace ember::meshes {
namespace {

using namespace palette;

constexpr float kFloor = -0.5f;
constexpr float kPi = 3.14159265f;

// A log lying along the direction `yawDegrees` (0 = along x), centred at `center`.
void Log(MeshBuilder& b, Vec3 center, float length, float radius, float yawDegrees, int seed) {
    b.Push(center, {0, yawDegrees, 90});
    b.Cylinder({0, -length / 2, 0}, radius, length, 9, Vary(kWood, seed, 0.15f));
    b.Pop();
}

// A wicker basket full of firewood: rim at 0.8.
MeshData Basket() {
    MeshBuilder b;
    const float rim = kFloor + 0.8f;
    b.Lathe({0, kFloor, 0},
            {{0, 0}, {0.3f, 0}, {0.36f, 0.1f}, {0.4f, rim - kFloor - 0.05f},
             {0.42f, rim - kFloor}, {0.36f, rim - kFloor}, {0.34f, 0.12f}, {0, 0.12f}},
            20, kStraw);
    for (float y : {0.2f, 0.42f, 0.64f}) {
        float r = 0.36f + 0.04f * (y / 0.75f);
        b.Lathe({0, kFloor + y, 0}, {{r, 0}, {r + 0.015f, 0.025f}, {r, 0.05f}}, 20,
                Scale(kStraw, 0.7f));
    }
    for (int i = 0; i < 5; ++i) {
        float a = static_cast<float>(i) * 2 * kPi / 5;
        Log(b, {0.14f * std::cos(a), rim - 0.14f - 0.02f * (i % 2), 0.14f * std::sin(a)}, 0.5f,
            0.06f, 30.0f + 70.0f * i, i);
    }
    Log(b, {0, rim - 0.06f, 0}, 0.55f, 0.06f, 100.0f, 7);
    return b.Finish();
}

// An iron-hooped barrel standing from `base`, `height` tall with its widest girth in the middle;
// an open one has a rim and its inside down to `open` below the top instead of a lid.
void StandingBarrel(MeshBuilder& b, Vec3 base, float height, float radius, Rgba wood,
                    float open = 0) {
    std::vector<ProfilePoint> profile{{0, 0}};
    for (int i = 0; i <= 5; ++i) {
        float t = static_cast<float>(i) / 5.0f;
        float bulge = std::sin(t * kPi);
        profile.push_back({radius * (0.84f + 0.16f * bulge), height * t});
    }
    profile.push_back({radius * 0.78f, height});
    if (open > 0) {
        profile.push_back({radius * 0.7f, height});
        profile.push_back({radius * 0.7f, height - open});
        profile.push_back({0, height - open});
    } else {
        profile.push_back({0, height - 0.03f});
    }
    b.Lathe(base, profile, 20, wood);
    for (float t : {0.1f, 0.3f, 0.7f, 0.9f}) {
        float r = radius * (0.84f + 0.16f * std::sin(t * kPi)) + 0.008f;
        b.Lathe(base + Vec3{0, height * t - 0.025f, 0}, {{r, 0}, {r, 0.05f}}, 20, kIron);
    }
}

// A barrel lying along x over two tiles on a low cradle; its top at 0.5.
MeshData LyingBarrel() {
    MeshBuilder b;
    const float radius = 0.24f;
    b.Push({-0.42f, kFloor + 0.26f, 0}, {0, 0, -90});
    StandingBarrel(b, {0, 0, 0}, 1.88f, radius, kWood);
    b.Pop();
    for (float x : {0.05f, 0.95f}) {
        b.BevelBox({x, kFloor + 0.05f, 0}, {0.12f, 0.1f, 0.5f}, 0.02f, kDarkWood);
    }
    // A tap in the lid.
    b.Push({-0.42f, kFloor + 0.2f, 0}, {0, 0, 90});
    b.Cylinder({0, 0, 0}, 0.025f, 0.06f, 8, kBrass);
    b.Pop();
    return b.Finish();
}

// A barrel full of water, 0.9 tall: the runner that jumps in sinks to its middle. Open, and
// filled nearly to the rim, so the water shows over the whole top from the camera's height.
MeshData WaterBarrel() {
    MeshBuilder b;
    StandingBarrel(b, {0, kFloor, 0}, 0.9f, 0.36f, kLightWood, 0.08f);
    b.Cylinder({0, kFloor + 0.83f, 0}, 0.36f * 0.7f + 0.002f, 0.045f, 20, {0.2f, 0.55f, 1.0f});
    b.Cylinder({0.05f, kFloor + 0.875f, -0.04f}, 0.1f, 0.004f, 12, {0.65f, 0.85f, 1.0f});
    return b.Finish();
}

// The water's face in the barrel, a disc just inside the rim at local y 0: its own mesh so it
// can glow a little blue under the warm hearth light, which turns the barrel's own water grey.
MeshData WaterSurface() {
    MeshBuilder b;
    b.Cylinder({0, -0.002f, 0}, 0.36f * 0.7f, 0.004f, 20, {0.3f, 0.62f, 1.0f});
    return b.Finish();
}

// A tall open shelf over three tiles, top at 1.56, loaded with jars, books and a candle.
MeshData PropShelf() {
    MeshBuilder b;
    const float top = kFloor + 1.56f, depth = 0.5f;
    for (float x : {-0.45f, 0.95f, 2.45f}) {
        b.BevelBox({x, (kFloor + top) / 2, 0}, {0.07f, top - kFloor, depth}, 0.012f, kDarkWood);
    }
    for (float y : {0.05f, 0.52f, 1.0f, 1.53f}) {
        b.BevelBox({1.0f, kFloor + y, 0}, {2.96f, 0.05f, depth}, 0.01f, Vary(kWood, int(y * 10)));
    }
    b.Box({1.0f, (kFloor + top) / 2, depth / 2 - 0.01f}, {2.9f, top - kFloor, 0.02f},
          Scale(kDarkWood, 0.7f));  // the back boards, on the far (+z) side
    // Shelf 1: jars and a pot.
    for (int i = 0; i < 5; ++i) {
        float x = -0.2f + 0.55f * i;
        Rgba c = i % 2 ? kCopper : Rgba{0.45f, 0.55f, 0.35f};
        b.Lathe({x, kFloor + 0.075f, 0},
                {{0, 0}, {0.1f, 0}, {0.12f, 0.1f}, {0.1f, 0.22f}, {0.06f, 0.26f}, {0.07f, 0.3f},
                 {0, 0.3f}},
                12, c);
    }
    // Shelf 2: books.
    for (int i = 0; i < 14; ++i) {
        float h = 0.26f + 0.04f * static_cast<float>((i * 5) % 3);
        Rgba c = Vary(i % 3 == 0 ? kCloth : (i % 3 == 1 ? Rgba{0.2f, 0.3f, 0.45f} : kLightWood),
                      i, 0.15f);
        b.BevelBox({-0.3f + 0.08f * i, kFloor + 0.545f + h / 2, 0.02f}, {0.07f, h, 0.3f}, 0.008f,
                   c);
    }
    b.Box({1.6f, kFloor + 0.57f, 0}, {0.6f, 0.05f, 0.35f}, kCloth);
    // Shelf 3: a candle stub, a bottle, a box.
    b.Cylinder({0.2f, kFloor + 1.025f, 0}, 0.05f, 0.18f, 10, {0.93f, 0.88f, 0.75f});
    b.Lathe({1.2f, kFloor + 1.025f, 0},
            {{0, 0}, {0.08f, 0}, {0.08f, 0.2f}, {0.03f, 0.28f}, {0.03f, 0.35f}, {0, 0.35f}}, 12,
            {0.3f, 0.42f, 0.25f});
    b.BevelBox({2.0f, kFloor + 1.12f, 0}, {0.4f, 0.2f, 0.3f}, 0.02f, kRedWood);
    return b.Finish();
}

// A stuffed stag on a plinth over two tiles: its back at about 1.05, antlers to 1.25.
MeshData Taxidermy() {
    MeshBuilder b;
    const Rgba fur{0.45f, 0.3f, 0.18f};
    b.BevelBox({0.5f, kFloor + 0.1f, 0}, {1.9f, 0.2f, 0.7f}, 0.04f, kDarkWood);
    b.BevelBox({0.5f, kFloor + 0.21f, 0}, {1.8f, 0.02f, 0.62f}, 0.01f, kBrass);
    for (float x : {0.05f, 0.95f}) {
        for (float z : {-0.12f, 0.12f}) {
            b.Cone({x, kFloor + 0.22f, z}, 0.035f, 0.06f, 0.42f, 8, Scale(fur, 0.8f));
        }
    }
    // Body: a stretched sphere along x.
    b.Push({0.5f, kFloor + 0.82f, 0}, {0, 0, 90});
    b.Lathe({0, -0.55f, 0},
            {{0, 0}, {0.14f, 0.06f}, {0.2f, 0.25f}, {0.22f, 0.55f}, {0.21f, 0.85f},
             {0.15f, 1.04f}, {0, 1.1f}},
            14, fur);
    b.Pop();
    // Neck and head.
    b.Push({1.02f, kFloor + 0.9f, 0}, {0, 0, -35});
    b.Cone({0, 0, 0}, 0.12f, 0.08f, 0.3f, 10, fur);
    b.Pop();
    b.Push({1.2f, kFloor + 1.12f, 0}, {0, 0, -90});
    b.Cone({0, -0.12f, 0}, 0.09f, 0.05f, 0.24f, 10, Scale(fur, 1.1f));
    b.Pop();
    b.Sphere({1.33f, kFloor + 1.1f, 0}, 0.035f, 8, kCoal);
    // Antlers.
    for (float z : {-0.06f, 0.06f}) {
        b.Push({1.12f, kFloor + 1.16f, z}, {z > 0 ? 25.0f : -25.0f, 0, 10});
        b.Cone({0, 0, 0}, 0.015f, 0.01f, 0.09f, 6, kLightWood);
        b.Pop();
    }
    // Tail.
    b.Sphere({-0.05f, kFloor + 0.86f, 0}, 0.06f, 8, {0.85f, 0.8f, 0.72f});
    return b.Finish();
}

// A round iron-bossed shield held upright in a low wooden stand, face towards -z; top at 0.95.
MeshData Shield() {
    MeshBuilder b;
    const float cy = kFloor + 0.55f, r = 0.4f;
    b.BevelBox({0, kFloor + 0.04f, 0.05f}, {0.7f, 0.08f, 0.3f}, 0.02f, kDarkWood);
    b.BevelBox({-0.25f, kFloor + 0.16f, 0.1f}, {0.06f, 0.24f, 0.06f}, 0.01f, kDarkWood);
    b.BevelBox({0.25f, kFloor + 0.16f, 0.1f}, {0.06f, 0.24f, 0.06f}, 0.01f, kDarkWood);
    b.Push({0, cy, 0}, {-82, 0, 0});  // the disc's axis (its local y) now points to -z, tilted back
    b.Lathe({0, -0.03f, 0}, {{0, 0}, {r, 0}, {r, 0.06f}, {0, 0.06f}}, 28, kRedWood);
    b.Lathe({0, 0.03f, 0}, {{r - 0.04f, 0}, {r + 0.005f, 0}, {r + 0.005f, 0.02f}, {r - 0.04f, 0.02f},
                            {r - 0.04f, 0}},
            28, kIron);
    b.Lathe({0, 0.03f, 0}, {{0, 0}, {0.11f, 0}, {0.08f, 0.06f}, {0, 0.08f}}, 16, kBrass);
    for (int i = 0; i < 4; ++i) {
        b.Push({0, 0, 0}, {0, 45.0f + 90.0f * i, 0});
        b.Box({0.22f, 0.04f, 0}, {0.2f, 0.02f, 0.05f}, kIron);
        b.Pop();
    }
    b.Pop();
    return b.Finish();
}

MeshRegistrar basket("SM_Basket_1x1", Basket);
MeshRegistrar barrel2("SM_barrel_1x2", LyingBarrel);
MeshRegistrar water("water_barrel", WaterBarrel);
MeshRegistrar waterFace("water_surface", WaterSurface);
MeshRegistrar shelf("SM_propShelf_1x3", PropShelf);
MeshRegistrar stag("SM_taxidermy_1x2", Taxidermy);
MeshRegistrar shield("Shield2", Shield);

}  // namespace
}  // namespace ember::meshes
