// meshsheet: draws every mesh of the library in rows on floor tiles, lit like a room at night,
// and writes the picture. For looking at the meshes without a level.
// Usage: meshsheet OUTPUT.png [WIDTHxHEIGHT]     (SDL_VIDEODRIVER=offscreen works)
#include <cmath>
#include <cstdio>
#include <string>

#include "frontend/gl/draw_list.h"
#include "frontend/gl/frame_renderer.h"
#include "frontend/gl/screenshot.h"
#include "frontend/gl/view_math.h"
#include "frontend/sdl/gl_window.h"
#include "platform/mesh.h"

using namespace ember;

// Builds one still scene by hand and renders it once: a window is opened, its drawable size read,
// the renderer initialised, and a single draw list filled with meshes, lights, camera and captions
// before Draw and the screenshot. The order matters, since the renderer needs the window's GL
// context and the captions need the finished camera matrices to find their pixels. Failures go to
// stderr; the exit code is 2 for a missing argument and 1 when the window, renderer or picture
// fails.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: meshsheet OUTPUT.png [WIDTHxHEIGHT]\n");
        return 2;
    }
    int width = 1600, height = 900;
    // An argument that doesn't parse leaves the unread dimension at its default: "800" alone gives
    // 800 by 900.
    if (argc > 2) std::sscanf(argv[2], "%dx%d", &width, &height);
    gl::GlWindow window;
    std::string error;
    if (!window.Open({width, height, false, false, true, "meshsheet"}, &error)) {
        std::fprintf(stderr, "meshsheet: %s\n", error.c_str());
        return 1;
    }
    int dw, dh;
    // The drawable can differ from the requested window size on high-density displays, so
    // everything measured in pixels below uses dw and dh.
    window.DrawableSize(dw, dh);
    gl::FrameRenderer renderer(EMBERPATH_CONTENT_DIR,
                               [](const std::string& m) { std::fprintf(stderr, "%s\n", m.c_str()); });
    if (!renderer.Init(&error)) {
        std::fprintf(stderr, "meshsheet: %s\n", error.c_str());
        return 1;
    }

    gl::DrawList list;
    MeshLibrary& lib = MeshLibrary::Get();
    auto place = [&](const std::string& name, Vec3 at, Rgba color = {1, 1, 1, 1}, float yaw = 0) {
        gl::MeshDraw d;
        d.mesh = lib.Find(name);
        // A name the library lacks is skipped without a message; in the rows its floor tiles and
        // caption still appear, which shows up the gap.
        if (!d.mesh) return;
        d.model = gl::ModelMatrix(at, Quat::Euler({0, yaw, 0}), {1, 1, 1});
        d.color = gl::ToGlm(color);
        if (name == "background") d.emission = 1;
        list.meshes.push_back(d);
    };
    place("room_floor", {4, 0.25f, 3});
    place("room_floor", {4 + 16, 0.25f, 3});
    place("room_wall", {4, 0.25f, 10});
    // Rows of pieces, each on as many tiles as it covers.
    struct Piece {
        const char* name;
        int tilesX, tilesZ;
    };
    const Piece rows[3][6] = {
        {{"SM_Stool_1x1", 1, 1}, {"SM_Basket_1x1", 1, 1}, {"table", 1, 1}, {"SM_barrel_1x2", 2, 1},
         {"SM_Chair_1x1", 1, 1}, {"SM_Table_1x1", 1, 1}},
        {{"SM_bench_1x3", 3, 1}, {"SM_Table_1x3", 3, 1}, {"corner_couch18", 2, 2},
         {"thick_wooden_table", 2, 1}, {"Shield2", 1, 1}, {"water_barrel", 1, 1}},
        {{"SM_propShelf_1x3", 3, 1}, {"SM_taxidermy_1x2", 2, 1}, {"start_object", 1, 1},
         {"goal", 1, 1}, {"floor_tile", 1, 1}, {"raised_tile", 1, 1}},
    };
    // Rows sit at z = 6, 2.8 and -0.4, each nearer the camera at z = -6. The 3.2 step leaves room
    // for the two-tile depth of the couch.
    float z = 6;
    std::vector<std::pair<std::string, Vec3>> labels;
    for (const auto& row : rows) {
        float x = -1;
        for (const Piece& p : row) {
            for (int i = 0; i < p.tilesX; ++i) {
                for (int j = 0; j < p.tilesZ; ++j) {
                    // Pieces that are tiles themselves get no floor tile beneath them, or the two
                    // would overlap.
                    bool special = std::string(p.name).find("tile") != std::string::npos;
                    if (!special) place("floor_tile", {x + i, 0, z + j});
                }
            }
            bool tile = std::string(p.name).find("tile") != std::string::npos;
            // Ordinary pieces and raised_tile go at height 1, other tiles at 0, level with the
            // floor tiles.
            place(p.name, {x, tile ? (std::string(p.name) == "raised_tile" ? 1.0f : 0.0f) : 1.0f, z});
            labels.push_back({p.name, {x, 0.5f, z - 0.6f}});
            // Advances by the piece's width plus a gap: in the first row the barrel starts at 3.8
            // and, being two tiles wide, puts the chair at 6.4.
            x += p.tilesX + 0.6f;
        }
        z -= 3.2f;
    }
    place("bonus_tile", {16.5f, 0, 6});
    place("pressure_plate", {16.5f, 0, 4});
    place("bonus_flask", {16.5f, 2, 6});
    place("runner_body", {15.5f, 1.0f, 4});
    place("runner_head", {15.5f, 1.33f, 4});
    place("runner_limb", {15.42f, 1.0f, 4});
    place("floor_tile", {15.5f, 0, 4}, {0, 1, 0, 0.4f});  // a hover-tinted tile

    gl::LightDraw moon;
    moon.kind = gl::LightKind::Directional;
    moon.direction = glm::normalize(glm::vec3(0.35f, -1.0f, 0.5f));
    moon.color = glm::vec3(0.5f, 0.5f, 0.75f);
    list.lights.push_back(moon);
    for (Vec3 p : {Vec3{0, 3, 2}, Vec3{10, 3, 1}, Vec3{17, 3, 4}}) {
        gl::LightDraw fire;
        fire.kind = gl::LightKind::Point;
        fire.position = gl::ToGlm(p);
        fire.color = glm::vec3(1.0f, 0.7f, 0.45f);
        fire.intensity = 1.1f;
        fire.range = 9;
        list.lights.push_back(fire);
    }
    Vec3 eye{7, 12, -6};
    Quat look = Quat::LookRotation(Vec3{7, 0, 1.5f} - eye);
    list.view.view = gl::ViewMatrix(eye, look);
    // The cast keeps the aspect ratio fractional: 1600 by 900 gives about 1.78, where integer
    // division would give 1.
    list.view.projection = gl::ProjectionMatrix(45, static_cast<float>(dw) / dh, 0.1f, 100);
    list.view.position = gl::ToGlm(eye);

    glm::mat4 vp = list.view.projection * list.view.view;
    for (auto& [name, at] : labels) {
        glm::vec4 c = vp * glm::vec4(gl::ToGlm(at), 1);
        // Dividing by w gives -1 to 1 across the view, then scaled to pixels: x = 0 lands at 800
        // in a 1600-wide picture. y isn't flipped, so it counts up from the bottom edge, and the
        // panel's dh - 80 lies near the top.
        float sx = (c.x / c.w * 0.5f + 0.5f) * dw, sy = (c.y / c.w * 0.5f + 0.5f) * dh;
        gl::UiItem item;
        item.isText = true;
        item.text.rect = {sx - 100, sy - 20, sx + 100, sy};
        item.text.text = name;
        item.text.size = 14;
        item.text.wrap = false;
        list.ui.push_back(item);
    }
    gl::UiItem panel;
    panel.quad.rect = {20, static_cast<float>(dh) - 80, 420, static_cast<float>(dh) - 20};
    panel.quad.texture = "panel";
    panel.quad.border = 24;
    panel.quad.color = {0.12f, 0.08f, 0.06f, 0.8f};
    list.ui.push_back(panel);
    gl::UiItem title;
    title.isText = true;
    title.text.rect = panel.quad.rect;
    title.text.text = "Emberpath meshes";
    title.text.size = 30;
    title.text.color = {1.0f, 0.8f, 0.5f, 1};
    list.ui.push_back(title);

    renderer.Draw(list, dw, dh);
    if (!gl::WriteScreenshot(argv[1], dw, dh)) {
        std::fprintf(stderr, "meshsheet: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s (%s)\n", argv[1], window.RendererName().c_str());
    return 0;
}
