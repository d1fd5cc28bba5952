// The hint's arrow: a flat, bright arrow lying over a piece and pointing along local +z.
#include "meshes/mesh_builder.h"

namespace ember::meshes {

namespace {

const Rgba kArrowGlow{1.0f, 0.86f, 0.25f, 1};
const Rgba kArrowRim{0.55f, 0.25f, 0.05f, 1};

MeshData HintArrow() {
    MeshBuilder b;
    constexpr float kThick = 0.08f;
    // Shaft behind the head, a darker rim under it so it reads on pale wood.
    b.Box({0, 0, -0.18f}, {0.2f, kThick, 0.36f}, kArrowGlow);
    b.Box({0, -kThick * 0.75f, -0.18f}, {0.26f, kThick * 0.5f, 0.42f}, kArrowRim);
    // Head: a wedge from z 0 to the tip at z 0.34.
    Vec3 left{-0.3f, 0, 0}, right{0.3f, 0, 0}, tip{0, 0, 0.34f};
    Vec3 up{0, kThick * 0.5f, 0};
    b.Triangle(left + up, tip + up, right + up, {0, 1, 0}, kArrowGlow);
    b.Triangle(left - up, right - up, tip - up, {0, -1, 0}, kArrowRim);
    b.Triangle(left - up, left + up, right + up, {0, 0, -1}, kArrowGlow);
    b.Triangle(left - up, right + up, right - up, {0, 0, -1}, kArrowGlow);
    b.Triangle(left - up, tip + up, left + up, {-0.75f, 0, 0.66f}, kArrowGlow);
    b.Triangle(left - up, tip - up, tip + up, {-0.75f, 0, 0.66f}, kArrowGlow);
    b.Triangle(right - up, right + up, tip + up, {0.75f, 0, 0.66f}, kArrowGlow);
    b.Triangle(right - up, tip + up, tip - up, {0.75f, 0, 0.66f}, kArrowGlow);
    return b.Finish();
}

MeshRegistrar hintArrow("hint_arrow", HintArrow);

}  // namespace

}  // namespace ember::meshes
