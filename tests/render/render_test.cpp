// Draws the first level offscreen (no X server needed) and checks what a player would see without
// golden pictures: something is drawn, the tiles are where the camera puts them, and the hover tint
// turns a tile green and back. Skipped when no OpenGL context can be had.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "frontend/gl/frame_renderer.h"
#include "frontend/sdl/gl_window.h"
#include "platform/camera.h"
#include "platform/node.h"
#include "platform/render.h"
#include "platform/world.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// The OpenGL driver (Mesa) keeps a few allocations until the process ends; the leak checker
// looks away while the driver is in use, the game's own code is checked by the other tests.
#define EMBER_DRIVER_LEAKS_IGNORED_BEGIN() __lsan_disable()
#define EMBER_DRIVER_LEAKS_IGNORED_END() __lsan_enable()
#else
#define EMBER_DRIVER_LEAKS_IGNORED_BEGIN()
#define EMBER_DRIVER_LEAKS_IGNORED_END()
#endif

using namespace ember;

namespace {

constexpr int kW = 640, kH = 360;

struct Pixels {
    std::vector<unsigned char> rgba;
    const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * kW + x) * 4]; }
    // Mean colour of the 5 x 5 patch around (x, y), y from the bottom.
    glm::vec3 Patch(int x, int y) const {
        glm::vec3 sum(0.0f);
        int n = 0;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                int px = std::clamp(x + dx, 0, kW - 1), py = std::clamp(y + dy, 0, kH - 1);
                const unsigned char* p = At(px, py);
                sum += glm::vec3(p[0], p[1], p[2]);
                ++n;
            }
        }
        return sum / static_cast<float>(n);
    }
};

bool IsTileMesh(const std::string& mesh) {
    return mesh == "floor_tile" || mesh == "raised_tile" || mesh == "bonus_tile" || mesh == "pressure_plate";
}

class RenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        EMBER_DRIVER_LEAKS_IGNORED_BEGIN();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window_ = new gl::GlWindow;
        gl::WindowOptions o;
        o.width = kW;
        o.height = kH;
        o.vsync = false;
        o.hidden = true;
        std::string error;
        if (!window_->Open(o, &error)) {
            skipReason_ = "no OpenGL context: " + error;
            return;
        }
        renderer_ = new gl::FrameRenderer(EMBERPATH_SOURCE_DIR "/content", nullptr);
        if (!renderer_->Init(&error)) skipReason_ = "renderer: " + error;
    }
    static void TearDownTestSuite() {
        delete renderer_;
        delete window_;
        renderer_ = nullptr;
        window_ = nullptr;
        EMBER_DRIVER_LEAKS_IGNORED_END();
    }

    void SetUp() override {
        if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
        // The first level; until the content has it, the test room beside this test.
        std::string content = EMBERPATH_SOURCE_DIR "/content";
        world_ = std::make_unique<World>(content);
        world_->Log().SetQuiet(true);
        world_->SetScreenSize({kW, kH});
        std::string error;
        bool level = world_->SceneIndex("Level01_4x4Easy") >= 0 && world_->LoadScene("Level01_4x4Easy", error);
        if (!level) {
            world_ = std::make_unique<World>(EMBERPATH_SOURCE_DIR "/tests/render/fixture");
            world_->Log().SetQuiet(true);
            world_->SetScreenSize({kW, kH});
            ASSERT_TRUE(world_->LoadScene("RenderFixture", error)) << error;
        }
        // Past the level's intro tour, so the camera is where the level placed it.
        for (int i = 0; i < 4 * 60; ++i) world_->Step(1.0f / 60.0f);
        for (MeshRenderer* r : world_->FindBehaviours<MeshRenderer>()) {
            if (IsTileMesh(r->mesh)) tiles_.push_back(r);
        }
        ASSERT_FALSE(tiles_.empty());
        ASSERT_NE(world_->MainCamera(), nullptr);
    }

    Pixels Draw() {
        renderer_->DrawWorld(*world_, kW, kH);
        Pixels p;
        p.rgba.resize(static_cast<size_t>(kW) * kH * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
        window_->Swap();
        return p;
    }

    // Where the middle of a tile's top face shows on screen; false when off screen.
    bool TileCentre(const MeshRenderer& tile, int& x, int& y) const {
        Vec3 top = tile.GetNode().Position() + Vec3{0, 0.5f, 0};
        Vec3 s = world_->MainCamera()->WorldToScreenPoint(top);
        x = static_cast<int>(s.x);
        y = static_cast<int>(s.y);
        return s.z > 0 && x >= 3 && y >= 3 && x < kW - 3 && y < kH - 3;
    }

    static inline gl::GlWindow* window_ = nullptr;
    static inline gl::FrameRenderer* renderer_ = nullptr;
    static inline std::string skipReason_;
    std::unique_ptr<World> world_;
    std::vector<MeshRenderer*> tiles_;
};

float Difference(glm::vec3 a, glm::vec3 b) {
    glm::vec3 d = glm::abs(a - b);
    return d.r + d.g + d.b;
}

}  // namespace

TEST_F(RenderTest, DrawsAPictureWithLightAndShade) {
    Pixels p = Draw();
    const glm::vec4 clear = renderer_->LastList().view.clearColor * 255.0f;
    size_t drawn = 0;
    double sum = 0, sumSq = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const unsigned char* px = p.At(x, y);
            float l = 0.3f * px[0] + 0.59f * px[1] + 0.11f * px[2];
            sum += l;
            sumSq += static_cast<double>(l) * l;
            if (Difference(glm::vec3(px[0], px[1], px[2]), glm::vec3(clear)) > 24) ++drawn;
        }
    }
    double n = static_cast<double>(kW) * kH;
    double mean = sum / n, spread = std::sqrt(std::max(0.0, sumSq / n - mean * mean));
    EXPECT_GT(static_cast<double>(drawn) / n, 0.5) << "most of the screen shows the room";
    EXPECT_GT(mean, 8) << "not a black picture";  // a room at night: dark, not black
    EXPECT_GT(spread, 12) << "light and shade, not one flat colour";
}

TEST_F(RenderTest, TilesShowWhereTheCameraProjectsThem) {
    Pixels with = Draw();
    for (MeshRenderer* t : tiles_) t->SetEnabled(false);
    Pixels without = Draw();
    for (MeshRenderer* t : tiles_) t->SetEnabled(true);
    int onScreen = 0, changed = 0;
    for (MeshRenderer* t : tiles_) {
        int x, y;
        if (!TileCentre(*t, x, y)) continue;
        ++onScreen;
        if (Difference(with.Patch(x, y), without.Patch(x, y)) > 30) ++changed;
    }
    EXPECT_GE(onScreen, static_cast<int>(tiles_.size()) * 3 / 4) << "the camera sees the board";
    // Furniture stands on many tiles' middles as the level changes; a good share still shows.
    EXPECT_GE(changed * 4, onScreen);
}

TEST_F(RenderTest, HoverTintTurnsATileGreenAndBack) {
    Pixels before = Draw();
    // A tile whose middle is not hidden by furniture: hiding it changes its pixels.
    MeshRenderer* tile = nullptr;
    int x = 0, y = 0;
    for (MeshRenderer* t : tiles_) {
        if (!TileCentre(*t, x, y)) continue;
        t->SetEnabled(false);
        Pixels hidden = Draw();
        t->SetEnabled(true);
        if (Difference(before.Patch(x, y), hidden.Patch(x, y)) > 30) {
            tile = t;
            break;
        }
    }
    ASSERT_NE(tile, nullptr);
    Material& m = tile->GetMaterial();
    Rgba rest = m.GetColor("_Color");
    m.SetColor("_Color", {0, 1, 0, 0.4f});
    glm::vec3 hovered = Draw().Patch(x, y);
    m.SetColor("_Color", rest);
    glm::vec3 after = Draw().Patch(x, y);
    glm::vec3 start = before.Patch(x, y);
    auto greenness = [](glm::vec3 c) { return c.g - (c.r + c.b) / 2; };
    EXPECT_GT(greenness(hovered), greenness(start) + 15) << "the hovered tile looks green";
    EXPECT_LT(Difference(after, start), 3) << "and looks as before once the tint is gone";
}

// The shadow map is drawn again only when a caster moves: not for a still board, not for what
// casts nothing (the runner's parts), not for the unlit background however it moves.
TEST_F(RenderTest, ShadowMapIsDrawnOnlyWhenACasterMoves) {
    Draw();
    MeshRenderer* caster = nullptr;
    MeshRenderer* background = nullptr;
    for (MeshRenderer* r : world_->FindBehaviours<MeshRenderer>()) {
        if (r->mesh == "background") background = r;
        if (!caster && r->castShadows && !IsTileMesh(r->mesh) && r->GetMaterial().emission < 0.5f &&
            r->mesh.rfind("room_", 0) != 0 && r->mesh != "background")
            caster = r;
    }
    ASSERT_NE(caster, nullptr);
    auto passesFor = [&](auto change) {
        int before = renderer_->Stats().shadowPasses;
        change();
        Draw();
        return renderer_->Stats().shadowPasses - before;
    };
    EXPECT_EQ(passesFor([] {}), 0) << "a still board";
    if (background) {
        Node& n = background->GetNode();
        EXPECT_EQ(passesFor([&] { n.SetLocalScale(n.LocalScale() * 1.2f); }), 0) << "the background drifts";
    }
    caster->castShadows = false;
    Node& piece = caster->GetNode();
    EXPECT_EQ(passesFor([] {}), 1) << "a caster fewer";
    EXPECT_EQ(passesFor([&] { piece.SetPosition(piece.Position() + Vec3{0.3f, 0, 0}); }), 0)
        << "what casts nothing moves";
    caster->castShadows = true;
    EXPECT_EQ(passesFor([] {}), 1);
    EXPECT_EQ(passesFor([&] { piece.SetPosition(piece.Position() - Vec3{0.3f, 0, 0}); }), 1)
        << "a caster slides";
}

// At a lower render scale the 3D picture is drawn smaller and stretched over the window: it
// shows the same scene, and the UI on top is drawn at full size.
TEST_F(RenderTest, ALowerRenderScaleShowsTheSamePicture) {
    Pixels full = Draw();
    renderer_->SetRenderScale({false, 0.5f});
    Pixels half = Draw();
    float scale = renderer_->Stats().renderScale;
    renderer_->SetRenderScale({false, 1.0f});
    EXPECT_FLOAT_EQ(scale, 0.5f);
    double difference = 0;
    int n = 0;
    for (int y = 8; y < kH; y += 16) {
        for (int x = 8; x < kW; x += 16) {
            difference += Difference(full.Patch(x, y), half.Patch(x, y));
            ++n;
        }
    }
    EXPECT_LT(difference / n, 30) << "the same scene, a little softer";
    Draw();
    EXPECT_FLOAT_EQ(renderer_->Stats().renderScale, 1.0f);
}

namespace {

// The driver's leaks are ignored while one lives; declare it before the window.
struct DriverLeaksIgnored {
    DriverLeaksIgnored() { EMBER_DRIVER_LEAKS_IGNORED_BEGIN(); }
    ~DriverLeaksIgnored() { EMBER_DRIVER_LEAKS_IGNORED_END(); }
};

// A hidden 64 x 64 offscreen window with an OpenGL (or OpenGL ES) context.
bool OpenSmallWindow(gl::GlWindow& window, bool openGlEs, std::string* error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    gl::WindowOptions o;
    o.width = 64;
    o.height = 64;
    o.hidden = true;
    o.openGlEs = openGlEs;
    return window.Open(o, error);
}

}  // namespace

// The same shader sources build for OpenGL ES 3.0 (the phone browsers' WebGL 2 later on).
TEST(RenderShaders, BuildAsOpenGlEs) {
    DriverLeaksIgnored leaksIgnored;
    gl::GlWindow window;
    std::string error;
    if (!OpenSmallWindow(window, true, &error)) GTEST_SKIP() << "no OpenGL ES context: " << error;
    EXPECT_FALSE(epoxy_is_desktop_gl());
    gl::FrameRenderer renderer(EMBERPATH_SOURCE_DIR "/content", nullptr);
    EXPECT_TRUE(renderer.Init(&error)) << error;
}

// Textures come with every mip level, each the average of the one above: a missing level would
// draw far surfaces black, a wrong one would shift their colour.
TEST(RenderTextures, MipLevelsAverageDownToOnePixel) {
    DriverLeaksIgnored leaksIgnored;
    gl::GlWindow window;
    std::string error;
    if (!OpenSmallWindow(window, false, &error)) GTEST_SKIP() << "no OpenGL context: " << error;
    gl::TextureCache cache(EMBERPATH_SOURCE_DIR "/content/textures", nullptr);
    const gl::TextureInfo& t = cache.Get("stone");
    ASSERT_NE(t.id, cache.White().id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    int levels = 1;
    for (int s = std::max(t.width, t.height); s > 1; s /= 2) ++levels;
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, levels - 1, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, levels - 1, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    std::vector<unsigned char> top(static_cast<size_t>(t.width) * t.height * 4), last(4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, top.data());
    glGetTexImage(GL_TEXTURE_2D, levels - 1, GL_RGBA, GL_UNSIGNED_BYTE, last.data());
    for (int c = 0; c < 4; ++c) {
        double sum = 0;
        for (size_t i = static_cast<size_t>(c); i < top.size(); i += 4) sum += top[i];
        EXPECT_NEAR(last[static_cast<size_t>(c)], sum / (top.size() / 4), 3.0) << "channel " << c;
    }
}

// The room is tinted by a texture's mean colour without the texture being uploaded; the figure
// is the one an uploaded texture carries, and a missing picture is reported once, not per use.
TEST(RenderTextures, MeanColorWithoutUploadMatchesTheUploadedOne) {
    DriverLeaksIgnored leaksIgnored;
    gl::GlWindow window;
    std::string error;
    if (!OpenSmallWindow(window, false, &error)) GTEST_SKIP() << "no OpenGL context: " << error;
    std::vector<std::string> reports;
    gl::TextureCache meansOnly(EMBERPATH_SOURCE_DIR "/content/textures",
                               [&](const std::string& m) { reports.push_back(m); });
    gl::TextureCache uploaded(EMBERPATH_SOURCE_DIR "/content/textures", nullptr);
    for (const char* name : {"stone", "wood"}) {
        glm::vec3 mean = meansOnly.MeanColor(name), expected = uploaded.Get(name).meanColor;
        for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(mean[c], expected[c]) << name;
        EXPECT_NE(meansOnly.Get(name).id, meansOnly.White().id) << name << ": still drawable";
    }
    EXPECT_EQ(meansOnly.MeanColor("no_such_picture"), glm::vec3(1.0f));
    EXPECT_EQ(meansOnly.Get("no_such_picture").id, meansOnly.White().id);
    EXPECT_EQ(reports.size(), 1u);
}

// A size's atlas holds only the glyphs drawn at it; a new glyph bakes the atlas again under a new
// texture and keeps the earlier ones. Widths do not depend on what is baked.
TEST(RenderText, AtlasesHoldOnlyTheGlyphsDrawn) {
    DriverLeaksIgnored leaksIgnored;
    gl::GlWindow window;
    std::string error;
    if (!OpenSmallWindow(window, false, &error)) GTEST_SKIP() << "no OpenGL context: " << error;
    gl::FontAtlas font;
    if (!font.Load(gl::kFontPath)) GTEST_SKIP() << "no font at " << gl::kFontPath;
    const int px = 88;
    float width = font.MeasureWidth("Emberpath", px);
    EXPECT_GT(width, 0.0f);
    EXPECT_FALSE(font.HasGlyphs("Emberpath", px));
    GLuint first = font.Texture(px, "Emberpath");
    EXPECT_TRUE(font.HasGlyphs("Emberpath", px));
    EXPECT_EQ(font.MeasureWidth("Emberpath", px), width);
    const gl::FontAtlas::Baked& b = font.ForSize(px);
    EXPECT_LE(b.atlasWidth * b.atlasHeight, 256 * 256) << "nine glyphs, not 224";
    std::vector<gl::GlyphQuad> quads;
    font.LayoutLine("Emberpath", px, quads);
    EXPECT_EQ(quads.size(), 9u);
    EXPECT_EQ(font.Texture(px, "path"), first) << "nothing new, nothing baked";
    EXPECT_FALSE(font.HasGlyphs("Levels", px));
    EXPECT_NE(font.Texture(px, "Levels"), first);
    quads.clear();
    font.LayoutLine("Emberpath Levels", px, quads);
    EXPECT_EQ(quads.size(), 15u);
    // Beyond Latin-1 the atlas draws '?'.
    font.Texture(px, "\xe2\x82\xac");
    EXPECT_TRUE(font.HasGlyphs("?", px));
}
