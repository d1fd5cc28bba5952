// Builds meshes out of simple solids: boxes (plain or bevelled), shapes turned on a lathe
// (cylinders, cones, barrels, bowls, spheres) and flat quads, each with its own vertex colour.
// Solids are placed through a stack of placements (offset + rotation), so a piece of furniture
// reads as "a leg here, a top there".
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/mesh.h"

namespace ember::meshes {

// A profile point of a lathe: distance from the axis and height along it.
struct ProfilePoint {
    float radius;
    float height;
};

class MeshBuilder {
public:
    // Moves and turns everything added until the matching Pop (placements compose).
    void Push(Vec3 offset, Vec3 eulerDegrees = {});
    void Pop();

    // An axis-aligned box (in the current placement) with flat faces.
    void Box(Vec3 center, Vec3 size, Rgba colour);
    // A box whose edges and corners are cut at 45 degrees by `bevel` world units.
    void BevelBox(Vec3 center, Vec3 size, float bevel, Rgba colour);
    // A box bevelled along its four top edges only (20 triangles rather than 44): for slabs,
    // boards and blocks seen from above, whose other edges barely show.
    // `topHole` (x, z) leaves the middle of the top open for a panel laid over it, so that the
    // panel's pixels are not drawn twice.
    void TopBevelBox(Vec3 center, Vec3 size, float bevel, Rgba colour, Vec2 topHole = {0, 0});
    // A solid turned about the local y axis through `base`, from a profile listed bottom to top.
    // Neighbouring profile segments meeting at less than ~40 degrees are shaded smoothly.
    void Lathe(Vec3 base, const std::vector<ProfilePoint>& profile, int segments, Rgba colour);
    // Closed cylinder / truncated cone standing on `base`.
    void Cylinder(Vec3 base, float radius, float height, int segments, Rgba colour);
    void Cone(Vec3 base, float bottomRadius, float topRadius, float height, int segments,
              Rgba colour);
    void Sphere(Vec3 center, float radius, int segments, Rgba colour);
    // A flat quad through `center` with normal `normal` (one of the axes), facing that side only.
    void Quad(Vec3 center, Vec2 size, Vec3 normal, Rgba colour, Vec2 uvScale = {1, 1});
    // A triangle with a given outward normal; the winding is fixed to agree with it.
    void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 normal, Rgba colour);

    // Multiplies the colours of the vertices added from `firstVertex` on by a gentle darkening
    // towards `floorY` (local), so pieces look grounded even without shadows.
    void DarkenTowardsFloor(size_t firstVertex, float floorY, float range, float strength);
    size_t VertexCount() const { return data_.vertices.size(); }

    MeshData Finish();

private:
    struct Placement {
        Vec3 offset;
        Quat rotation;
    };
    Vec3 Place(Vec3 p) const;
    Vec3 Turn(Vec3 n) const;
    uint32_t AddVertex(Vec3 p, Vec3 n, Rgba c, Vec2 uv);
    // A planar face through the points, in order around its rim, facing `normal`.
    void Face(const std::vector<Vec3>& points, Vec3 normal, Rgba colour);

    std::vector<Placement> stack_{Placement{}};
    MeshData data_;
};

// Colours of the house: warm woods, stone, iron, brass, cloth.
namespace palette {
inline const Rgba kDarkWood{0.27f, 0.18f, 0.12f};
inline const Rgba kWood{0.50f, 0.34f, 0.21f};
inline const Rgba kLightWood{0.68f, 0.52f, 0.35f};
inline const Rgba kRedWood{0.50f, 0.28f, 0.19f};
inline const Rgba kStone{0.52f, 0.49f, 0.45f};
inline const Rgba kDarkStone{0.32f, 0.30f, 0.29f};
inline const Rgba kIron{0.22f, 0.22f, 0.24f};
inline const Rgba kBrass{0.78f, 0.58f, 0.25f};
inline const Rgba kCopper{0.72f, 0.40f, 0.22f};
inline const Rgba kCloth{0.55f, 0.16f, 0.14f};
inline const Rgba kStraw{0.78f, 0.64f, 0.36f};
inline const Rgba kEmber{1.0f, 0.45f, 0.10f};
inline const Rgba kCoal{0.12f, 0.10f, 0.09f};
}  // namespace palette

// A colour a little lighter or darker, for plank-to-plank variety; `seed` picks the shade.
Rgba Vary(Rgba colour, int seed, float amount = 0.08f);
Rgba Scale(Rgba colour, float factor);

}  // namespace ember::meshes
