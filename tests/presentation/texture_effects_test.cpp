/*
 * Checks the effects that animate textures and clean up particles, each in a world of its own that
 * is stepped by hand. The sprite sheet and scrolling tests read the texture scale or offset from
 * the material after chosen amounts of game time; the others follow routines and live nodes as
 * objects are switched off or removed. Frame lengths are part of each test, because the expected
 * values depend on how much time has passed.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/node.h"
#include "platform/particles.h"
#include "platform/render.h"
#include "platform/world.h"
#include "presentation/animated_sprite_sheet_texture.h"
#include "presentation/particle_destroy_script.h"
#include "presentation/scroll_texture.h"

using namespace ember;

namespace {

constexpr float kFrame = 1 / 60.f;

// With columns and rows given, sample i shows cell i + 1, counted along the rows and wrapped at
// the end. On a 2 x 2 sheet the first sample is cell 1 at (0.5, 0), the fourth is cell 0 at (0,
// 0).
struct SheetCase {
    int columns, rows;
    std::vector<std::pair<float, float>> offsets;  // from the first frame on, one per 0.1 s
    std::pair<float, float> scale;
};

class SpriteSheet : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SpriteSheet, StepsThroughTheFramesAlongRowsThenWraps) {
    const SheetCase& c = GetParam();
    World world("/nonexistent");
    Node* n = world.CreateNode("Flame");
    auto* mesh = n->AddBehaviour<MeshRenderer>();
    auto* sheet = n->AddBehaviour<AnimatedSpriteSheetTexture>();
    // Set before the first step, which already scales the texture down to one cell: 1 / columns by
    // 1 / rows.
    sheet->myColumns = c.columns;
    sheet->myRows = c.rows;
    sheet->myFPS = 10;
    world.Step(kFrame);
    Material& m = mesh->GetMaterial();
    EXPECT_FLOAT_EQ(m.GetTextureScale("_MainTex").x, c.scale.first);
    EXPECT_FLOAT_EQ(m.GetTextureScale("_MainTex").y, c.scale.second);
    // Sample in the middle of each 0.1 s frame, away from the switch moments.
    float elapsed = kFrame;
    // elapsed starts at one frame, for the step already made. Sample i is taken at about 0.1 * i +
    // 0.05 s, so 0.05, 0.15, 0.25 and so on.
    for (size_t i = 0; i < c.offsets.size(); ++i) {
        while (elapsed < 0.1f * static_cast<float>(i) + 0.05f) {
            world.Step(kFrame);
            elapsed += kFrame;
        }
        Vec2 o = m.GetTextureOffset("_MainTex");
        EXPECT_NEAR(o.x, c.offsets[i].first, 1e-5) << "frame " << i;
        EXPECT_NEAR(o.y, c.offsets[i].second, 1e-5) << "frame " << i;
    }
}

// Five samples take a four-cell sheet once round and one cell further. The single-cell sheet must
// stay at offset 0 with the full texture showing.
INSTANTIATE_TEST_SUITE_P(
    Sheets, SpriteSheet,
    ::testing::Values(
        SheetCase{2, 2, {{0.5f, 0}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0.5f, 0}}, {0.5f, 0.5f}},
        SheetCase{1, 1, {{0, 0}, {0, 0}, {0, 0}}, {1, 1}},
        SheetCase{4, 1, {{0.25f, 0}, {0.5f, 0}, {0.75f, 0}, {0, 0}, {0.25f, 0}}, {0.25f, 1}}));

TEST(SpriteSheetTrail, AnimatesTheParticleTrailMaterialNotTheEmitters) {
    World world("/nonexistent");
    Node* n = world.CreateNode("Sparks");
    auto* emitter = n->AddBehaviour<ParticleEmitter>();
    auto* sheet = n->AddBehaviour<AnimatedSpriteSheetTexture>();
    sheet->myIsTrail = true;
    world.Step(kFrame);
    // Rows and columns are left at their defaults here; one step is enough to move the trail's
    // offset to 0.5.
    EXPECT_FLOAT_EQ(emitter->TrailMaterial().GetTextureOffset("_MainTex").x, 0.5f);
    EXPECT_FLOAT_EQ(emitter->GetMaterial().GetTextureOffset("_MainTex").x, 0.0f);
}

TEST(ScrollTextureTest, OffsetFollowsTheGameClock) {
    World world("/nonexistent");
    Node* n = world.CreateNode("Water");
    auto* mesh = n->AddBehaviour<MeshRenderer>();
    n->AddBehaviour<ScrollTexture>();
    // Uneven frames adding up to 3 s: the offset comes from the clock, not from a running sum.
    for (int i = 0; i < 100; ++i) world.Step(i % 2 ? 0.01f : 0.05f);
    // 50 steps of 0.05 s and 50 of 0.01 s make 3 s. If the clock were off, the offsets below would
    // mean nothing, so the test stops here.
    ASSERT_NEAR(world.GetTime().time, 3.0, 1e-4);
    // The default speed is half a texture per second on both axes, and the offset is not wrapped
    // back into 0..1.
    Vec2 o = mesh->GetMaterial().GetTextureOffset("_MainTex");
    EXPECT_NEAR(o.x, 1.5f, 1e-3);
    EXPECT_NEAR(o.y, 1.5f, 1e-3);
}

TEST(ParticleDestroy, RemovesTheEffectAfterDurationPlusLifetime) {
    World world("/nonexistent");
    Node* n = world.CreateNode("Flask burst");
    n->AddChild("Glow");
    auto* emitter = n->AddBehaviour<ParticleEmitter>();
    emitter->duration = 1;
    emitter->startLifetime = 0.5f;
    emitter->looping = false;
    n->AddBehaviour<ParticleDestroyScript>();
    // Turns false once the node is destroyed, whereas the plain pointer n would be left dangling.
    Ref<Node> ref(n);
    world.Step(0.1f);  // first-frame step: the clock starts here
    int before = world.LiveNodeCount();
    double firstFrame = world.GetTime().time;
    while (world.GetTime().time - firstFrame < 1.45) world.Step(0.05f);
    // Duration 1 plus lifetime 0.5 puts the removal at 1.5 s, so the checks sit just before and
    // just after it.
    EXPECT_TRUE(ref);
    while (world.GetTime().time - firstFrame < 1.55) world.Step(0.05f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.LiveNodeCount(), before - 2);  // the children go with it
}

}  // namespace

namespace {

// Switching the node off must drop the sheet's routine, and switching it on must start exactly one
// again.
TEST(SpriteSheetSwitchedOff, KeepsNoRoutineAndFlipsOnWhenSwitchedBackOn) {
    World world("/nonexistent");
    Node* n = world.CreateNode("Flame");
    auto* mesh = n->AddBehaviour<MeshRenderer>();
    n->AddBehaviour<AnimatedSpriteSheetTexture>();
    world.Step(0.01f);
    EXPECT_EQ(world.PendingRoutineCount(), 1u);
    n->SetActive(false);
    world.Step(0.5f);
    EXPECT_EQ(world.PendingRoutineCount(), 0u);
    // Read after the time spent switched off, so the difference found below comes from switching
    // back on.
    Vec2 before = mesh->GetMaterial().GetTextureOffset("_MainTex");
    n->SetActive(true);
    world.Step(0.01f);
    EXPECT_EQ(world.PendingRoutineCount(), 1u);
    // A single step of 0.01 s is enough: the restarted routine moves to another cell at once
    // instead of waiting out a frame first.
    EXPECT_FALSE(mesh->GetMaterial().GetTextureOffset("_MainTex") == before);
}

}  // namespace
