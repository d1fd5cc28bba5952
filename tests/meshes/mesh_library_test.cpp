#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/mesh.h"

using namespace ember;

namespace {

// Every mesh the levels and templates name, with the tiles (along x, then z) it covers.
struct MeshCase {
    const char* name;
    int tilesX;
    int tilesZ;
    bool standsOnFloor;  // furniture: feet at local y -0.5
};

const MeshCase kMeshes[] = {
    {"SM_Stool_1x1", 1, 1, true},     {"SM_Basket_1x1", 1, 1, true},
    {"table", 1, 1, true},            {"SM_barrel_1x2", 2, 1, true},
    {"SM_Chair_1x1", 1, 1, true},     {"SM_bench_1x3", 3, 1, true},
    {"SM_Table_1x1", 1, 1, true},     {"SM_Table_1x3", 3, 1, true},
    {"corner_couch18", 2, 2, true},   {"SM_propShelf_1x3", 3, 1, true},
    {"SM_Table_1x8", 8, 1, true},     {"SM_taxidermy_1x2", 2, 1, true},
    {"thick_wooden_table", 2, 1, true}, {"Shield2", 1, 1, true},
    {"start_object", 1, 1, true},     {"goal", 1, 1, true},
    {"water_barrel", 1, 1, true},     {"floor_tile", 1, 1, false},
    {"raised_tile", 1, 1, false},     {"bonus_tile", 1, 1, false},
    {"pressure_plate", 1, 1, false},
};

}  // namespace

TEST(MeshLibrary, EveryNamedMeshIsWellFormedAndFitsItsTiles) {
    MeshLibrary& lib = MeshLibrary::Get();
    for (const MeshCase& c : kMeshes) {
        SCOPED_TRACE(c.name);
        auto mesh = lib.Find(c.name);
        ASSERT_NE(mesh, nullptr);
        ASSERT_GT(mesh->indices.size(), 0u);
        ASSERT_EQ(mesh->indices.size() % 3, 0u);
        for (uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());
        for (const Vertex& v : mesh->vertices) {
            ASSERT_NEAR(v.normal.Length(), 1.0f, 1e-3f);
            ASSERT_TRUE(v.color.r >= 0 && v.color.r <= 1 && v.color.a > 0);
        }
        // Triangles face the way their vertex normals say (outside out), so culling keeps them.
        size_t against = 0;
        for (size_t t = 0; t < mesh->indices.size(); t += 3) {
            const Vertex& a = mesh->vertices[mesh->indices[t]];
            const Vertex& b = mesh->vertices[mesh->indices[t + 1]];
            const Vertex& d = mesh->vertices[mesh->indices[t + 2]];
            Vec3 g = Cross(b.position - a.position, d.position - a.position);
            if (g.SqrLength() < 1e-12f) continue;
            if (Dot(g, a.normal + b.normal + d.normal) < 0) ++against;
        }
        EXPECT_EQ(against, 0u);
        // Inside its tiles: cells run from the origin's cell along +x and +z.
        const Bounds& bb = mesh->bounds;
        EXPECT_GE(bb.min.x, -0.5f - 1e-3f);
        EXPECT_LE(bb.max.x, c.tilesX - 0.5f + 1e-3f);
        EXPECT_GE(bb.min.z, -0.5f - 1e-3f);
        EXPECT_LE(bb.max.z, c.tilesZ - 0.5f + 1e-3f);
        if (c.standsOnFloor) {
            EXPECT_NEAR(bb.min.y, -0.5f, 0.03f);
        } else {
            EXPECT_NEAR(bb.max.y, 0.5f, 0.06f);  // a tile's top face at its node + 0.5
        }
    }
}

TEST(MeshLibrary, BuildsOnceAndSharesTheCopy) {
    MeshLibrary& lib = MeshLibrary::Get();
    EXPECT_EQ(lib.Find("SM_Stool_1x1"), lib.Find("SM_Stool_1x1"));
    EXPECT_EQ(lib.Find("no_such_mesh"), nullptr);
    EXPECT_FALSE(lib.Has("no_such_mesh"));
    for (const char* extra : {"room_floor", "room_wall", "background", "bonus_flask", "ring_mark",
                              "runner_body", "runner_head", "runner_limb", "water_surface"}) {
        EXPECT_TRUE(lib.Has(extra)) << extra;
    }
}

// The runner's height over a piece comes from the piece's bounding-box top and a per-name offset.
// On a board at tile y 0, with the runner's feet 0.5 below its node, the runner must come to rest
// on the piece: not under the floor, not above the piece's top.
TEST(MeshLibrary, RunnerSurfaceHeightsLandOnEachPiece) {
    struct Row {
        const char* name;
        float offset;
    };
    const Row rows[] = {
        {"Shield2", -0.97f},        {"SM_Stool_1x1", -0.35f},     {"SM_Basket_1x1", -0.15f},
        {"table", 0.0f},            {"SM_barrel_1x2", 0.0f},      {"SM_Chair_1x1", -0.84f},
        {"SM_bench_1x3", 0.03f},    {"SM_Table_1x1", -0.06f},     {"SM_Table_1x3", -0.25f},
        {"corner_couch18", -0.42f}, {"SM_propShelf_1x3", -0.53f}, {"SM_Table_1x8", -0.13f},
        {"SM_taxidermy_1x2", -0.53f}, {"thick_wooden_table", -0.15f},
    };
    const float nodeY = 1.0f, runnerFeet = 0.5f, floorY = 0.5f;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto mesh = MeshLibrary::Get().Find(r.name);
        ASSERT_NE(mesh, nullptr);
        float top = nodeY + mesh->bounds.max.y;
        float feet = 1.5f * top + r.offset - runnerFeet;
        EXPECT_GE(feet, floorY + 0.1f);
        EXPECT_LE(feet, top + 0.02f);
    }
}

// The renderer draws the floor's joints where the uv is whole: each board must run from one
// whole-number corner to the next, or joints would cut across boards.
TEST(MeshLibrary, FloorBoardsEachSpanOneWholeUvCell) {
    auto floor = MeshLibrary::Get().Find("room_floor");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->pattern, SurfacePattern::Boards);
    ASSERT_EQ(floor->vertices.size() % 4, 0u);
    for (size_t q = 0; q < floor->vertices.size(); q += 4) {
        SCOPED_TRACE("board " + std::to_string(q / 4));
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (size_t i = q; i < q + 4; ++i) {
            const Vec2& uv = floor->vertices[i].uv;
            lo = {std::min(lo.x, uv.x), std::min(lo.y, uv.y)};
            hi = {std::max(hi.x, uv.x), std::max(hi.y, uv.y)};
        }
        EXPECT_FLOAT_EQ(lo.x, std::round(lo.x));
        EXPECT_FLOAT_EQ(lo.y, std::round(lo.y));
        EXPECT_FLOAT_EQ(hi.x - lo.x, 1.0f);
        EXPECT_FLOAT_EQ(hi.y - lo.y, 1.0f);
    }
}
