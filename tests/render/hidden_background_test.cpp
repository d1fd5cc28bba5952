// Which rows of the picture the background is drawn on: every row it is left out of must be one
// where the floor stands between the camera and the background all the way across.
#include <gtest/gtest.h>

#include <memory>

#include "frontend/gl/hidden_background.h"
#include "frontend/gl/view_math.h"

using namespace ember;
using namespace ember::gl;

namespace {

constexpr int kWidth = 90, kHeight = 195;  // a phone held upright, small

MeshDraw Flat(Vec3 lo, Vec3 hi, const glm::mat4& model) {
    auto mesh = std::make_shared<MeshData>();
    mesh->bounds = {lo, hi};
    MeshDraw d;
    d.mesh = mesh;
    d.model = model;
    return d;
}

// A floor 32 units across at y 0.25 centred on (3.5, 3.5), reaching 10.5 back and 16 forward.
MeshDraw Floor(float back = 10.5f) {
    return Flat({-16, 0, -16}, {16, 0, back}, ModelMatrix({3.5f, 0.25f, 3.5f}, Quat(), {1, 1, 1}));
}

// The background standing upright 10.2 units behind the board's centre, facing the camera.
MeshDraw Background() {
    return Flat({-5, 0, -5}, {5, 0, 5}, ModelMatrix({3.5f, 0, 13.7f}, Quat::Euler({-90, 0, 0}), {3, 1, 3}));
}

ViewDraw View(Vec3 position, float pitch) {
    ViewDraw v;
    Quat rotation = Quat::Euler({pitch, 0, 0});
    v.view = ViewMatrix(position, rotation);
    v.projection = ProjectionMatrix(90, static_cast<float>(kWidth) / kHeight, 0.3f, 200);
    v.position = ToGlm(position);
    return v;
}

// True when the ray through the pixel meets the floor's top on the camera's side of the
// background's plane (z < 13.7).
bool FloorHidesBackground(const ViewDraw& v, float px, float py, const MeshDraw& floor) {
    glm::mat4 inv = glm::inverse(v.projection * v.view);
    glm::vec4 far = inv * glm::vec4(px / kWidth * 2 - 1, py / kHeight * 2 - 1, 1, 1);
    glm::vec3 dir = glm::vec3(far) / far.w - v.position;
    const float top = 0.25f;
    if (dir.y >= 0) return false;
    glm::vec3 hit = v.position + dir * ((top - v.position.y) / dir.y);
    glm::vec3 lo(floor.model * glm::vec4(ToGlm(floor.mesh->bounds.min), 1));
    glm::vec3 hi(floor.model * glm::vec4(ToGlm(floor.mesh->bounds.max), 1));
    return hit.x >= lo.x && hit.x <= hi.x && hit.z >= lo.z && hit.z <= hi.z && hit.z < 13.7f;
}

}  // namespace

TEST(HiddenBackground, LeavesOutOnlyRowsTheFloorHides) {
    struct Case {
        const char* what;
        Vec3 camera;
        float pitch;
        float floorBack;
        bool someRowsLeftOut;
    };
    const Case cases[] = {
        {"looking down, the floor under the camera and through the background", {3.5f, 9, -4}, 55, 10.5f, true},
        {"looking down, the floor running far past the background", {3.5f, 9, -4}, 55, 16, true},
        {"looking down, the floor ending short of the background", {3.5f, 9, -4}, 55, 8, true},
        {"looking along the floor", {3.5f, 2, -4}, 5, 10.5f, true},
        {"looking up from below the floor", {3.5f, -2, -4}, -20, 10.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeshDraw floor = Floor(c.floorBack), background = Background();
        ViewDraw v = View(c.camera, c.pitch);
        RowBand rows = BackgroundRows({&floor}, background, v, kWidth, kHeight);
        ASSERT_LE(0, rows.y0);
        ASSERT_LE(rows.y0, rows.y1);
        ASSERT_LE(rows.y1, kHeight);
        EXPECT_EQ(rows.y1 - rows.y0 < kHeight, c.someRowsLeftOut);
        for (int y = 0; y < kHeight; ++y) {
            if (y >= rows.y0 && y < rows.y1) continue;
            for (float x : {0.0f, kWidth / 2.0f, static_cast<float>(kWidth)}) {
                for (float dy : {0.0f, 1.0f}) {
                    EXPECT_TRUE(FloorHidesBackground(v, x, y + dy, floor)) << "row " << y << " x " << x;
                }
            }
        }
    }
}

TEST(HiddenBackground, DrawnEverywhereWithoutAFloor) {
    MeshDraw background = Background();
    ViewDraw v = View({3.5f, 9, -4}, 55);
    RowBand rows = BackgroundRows({}, background, v, kWidth, kHeight);
    EXPECT_EQ(rows.y0, 0);
    EXPECT_EQ(rows.y1, kHeight);
}
