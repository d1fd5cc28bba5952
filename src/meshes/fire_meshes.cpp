// The pieces the fire lives on: the brazier where it starts, the hearth it wants to reach, the
// bonus flask, and the little fire runner's body parts.
#include <cmath>

#include "meshes/mesh_builder.h"

namespace ember::meshes {
namespace {

using namespace palette;

constexpr float kFloor = -0.5f;
constexpr float kPi = 3.14159265f;

// A low iron fire bowl on three legs, glowing coals inside; rim at 0.35 above the floor, where
// the runner waits before a run.
MeshData Brazier() {
    MeshBuilder b;
    const float rim = kFloor + 0.35f;
    for (int i = 0; i < 3; ++i) {
        b.Push({0, kFloor, 0}, {0, 120.0f * i + 90.0f, 0});
        b.Push({0.26f, 0, 0}, {0, 0, 12});
        b.Cone({0, 0, 0}, 0.03f, 0.025f, 0.24f, 8, kIron);
        b.Pop();
        b.Sphere({0.26f, 0.02f, 0}, 0.035f, 8, kIron);
        b.Pop();
    }
    b.Lathe({0, rim - 0.2f, 0},
            {{0, 0}, {0.2f, 0.02f}, {0.3f, 0.1f}, {0.36f, 0.2f}, {0.38f, 0.2f}, {0.33f, 0.18f},
             {0.22f, 0.08f}, {0, 0.06f}},
            20, kIron);
    b.Lathe({0, rim - 0.04f, 0}, {{0.36f, 0}, {0.39f, 0.02f}, {0.36f, 0.04f}}, 20, kBrass);
    for (int i = 0; i < 7; ++i) {
        float a = static_cast<float>(i) * 2 * kPi / 7;
        float r = i == 0 ? 0 : 0.17f;
        b.Sphere({r * std::cos(a), rim - 0.08f, r * std::sin(a)}, 0.07f, 6,
                 i % 2 ? kEmber : Rgba{0.8f, 0.25f, 0.06f});
    }
    return b.Finish();
}

// The great hearth: a round stone fire pit on a plinth, iron-banded, heaped with logs and crowned
// by an iron fire basket. The runner's goal, 0.35 above the floor, is among its logs.
MeshData Hearth() {
    MeshBuilder b;
    // Plinth.
    b.TopBevelBox({0, kFloor + 0.05f, 0}, {0.94f, 0.1f, 0.94f}, 0.03f, kDarkStone);
    // Ring of stones.
    for (int i = 0; i < 12; ++i) {
        float a = static_cast<float>(i) * 2 * kPi / 12;
        b.Push({0.34f * std::cos(a), kFloor + 0.1f, 0.34f * std::sin(a)}, {0, -a * 180 / kPi, 0});
        b.TopBevelBox({0, 0.13f, 0}, {0.16f, 0.26f, 0.18f}, 0.04f, Vary(kStone, i * 7, 0.18f));
        b.Pop();
    }
    b.Lathe({0, kFloor + 0.3f, 0}, {{0.43f, 0}, {0.44f, 0.01f}, {0.44f, 0.04f}, {0.43f, 0.05f}},
            24, kIron);
    // Logs in a tepee.
    for (int i = 0; i < 6; ++i) {
        float a = static_cast<float>(i) * 2 * kPi / 6;
        Vec3 foot{0.2f * std::cos(a), kFloor + 0.16f, 0.2f * std::sin(a)};
        b.Push(foot, {0, -a * 180 / kPi, 0});
        b.Push({0, 0, 0}, {0, 0, 32});
        b.Cylinder({0, 0, 0}, 0.045f, 0.42f, 8, Vary(kWood, i, 0.2f));
        b.Pop();
        b.Pop();
    }
    // An iron fire basket standing over the logs.
    for (int i = 0; i < 4; ++i) {
        b.Push({0, kFloor + 0.1f, 0}, {0, 45.0f + 90.0f * i, 0});
        b.Box({0.4f, 0.45f, 0}, {0.035f, 0.9f, 0.035f}, kIron);
        b.Sphere({0.4f, 0.92f, 0}, 0.04f, 8, kBrass);
        b.Pop();
    }
    b.Lathe({0, kFloor + 0.88f, 0}, {{0.41f, 0}, {0.43f, 0.02f}, {0.43f, 0.05f}, {0.41f, 0.06f}},
            24, kIron);
    return b.Finish();
}

// A round potion flask, centred on its belly, with a cork; the liquid glows green.
MeshData BonusFlask() {
    MeshBuilder b;
    const Rgba glass{0.8f, 0.93f, 0.9f};
    const Rgba liquid{0.45f, 1.0f, 0.55f};
    // The belly holds the liquid up to its widest girth; glass above, then the neck and a cork.
    b.Lathe({0, -0.16f, 0}, {{0, 0}, {0.1f, 0.01f}, {0.15f, 0.07f}, {0.16f, 0.16f}}, 18, liquid);
    b.Lathe({0, -0.16f, 0},
            {{0.16f, 0.16f}, {0.14f, 0.25f}, {0.07f, 0.3f}, {0.05f, 0.34f}, {0.05f, 0.42f},
             {0.065f, 0.43f}, {0.065f, 0.45f}, {0, 0.45f}},
            18, glass);
    b.Cylinder({0, 0.27f, 0}, 0.045f, 0.08f, 10, kLightWood);
    return b.Finish();
}

// The runner's body: a little flame-shaped torso from its hips (local y 0) up to 0.24.
MeshData RunnerBody() {
    MeshBuilder b;
    b.Lathe({0, 0, 0},
            {{0, 0}, {0.06f, 0.01f}, {0.09f, 0.06f}, {0.095f, 0.11f}, {0.075f, 0.17f},
             {0.035f, 0.22f}, {0, 0.24f}},
            14, {1.0f, 0.62f, 0.18f});
    b.Sphere({0, 0.08f, 0.05f}, 0.05f, 10, {1.0f, 0.9f, 0.5f});  // bright chest glow
    return b.Finish();
}

// The runner's head: a bright ball with two dark eyes looking along +z.
MeshData RunnerHead() {
    MeshBuilder b;
    b.Sphere({0, 0, 0}, 0.08f, 14, {1.0f, 0.78f, 0.3f});
    for (float x : {-0.028f, 0.028f}) b.Sphere({x, 0.01f, 0.07f}, 0.014f, 8, kCoal);
    // A flick of flame on top.
    b.Cone({0, 0.06f, -0.01f}, 0.04f, 0.0f, 0.09f, 10, {1.0f, 0.5f, 0.12f});
    return b.Finish();
}

// An arm or a leg, hanging from its joint at local y 0 down to -0.14.
MeshData RunnerLimb() {
    MeshBuilder b;
    b.Cone({0, -0.12f, 0}, 0.022f, 0.028f, 0.12f, 8, {1.0f, 0.55f, 0.15f});
    b.Sphere({0, -0.12f, 0}, 0.028f, 8, {0.95f, 0.4f, 0.1f});
    return b.Finish();
}

MeshRegistrar brazier("start_object", Brazier);
MeshRegistrar hearth("goal", Hearth);
MeshRegistrar flask("bonus_flask", BonusFlask);
MeshRegistrar runnerBody("runner_body", RunnerBody);
MeshRegistrar runnerHead("runner_head", RunnerHead);
MeshRegistrar runnerLimb("runner_limb", RunnerLimb);

}  // namespace
}  // namespace ember::meshes
