#include "meshes/piece_marks.h"

#include <algorithm>

#include "meshes/mesh_builder.h"

namespace ember::meshes {

namespace {

constexpr const char* kDrySuffix = " dry";
// The side marks lie in their node's plane; the brackets sit on a tile's top face, 0.5 below a
// part's node, clear of a pressure plate's iron.
constexpr float kMarkY = 0;
constexpr float kBracketY = -0.5f + 0.045f;
const Rgba kArrowRim{0.25f, 0.07f, 0.02f};
const Rgba kBracket{0.16f, 0.16f, 0.18f};
const Rgba kSlowRim{0.03f, 0.07f, 0.2f};
// Turns that take the North side to each side in board order (+y turns +z towards +x).
constexpr float kSideTurn[4] = {0, 90, 180, 270};

// A flat arrow at the tile's North edge pointing out of it, on a darker rim so it reads on stone.
void OpenSide(MeshBuilder& b) {
    const Vec3 up{0, 1, 0};
    b.Triangle({-0.25f, kMarkY, 0.17f}, {0, kMarkY, 0.49f}, {0.25f, kMarkY, 0.17f}, up, kArrowRim);
    b.Triangle({-0.18f, kMarkY + 0.004f, 0.21f}, {0, kMarkY + 0.004f, 0.44f},
               {0.18f, kMarkY + 0.004f, 0.21f}, up, kOpenSideColour);
}

// An iron bar along the tile's North edge.
void ClosedSide(MeshBuilder& b) { b.Box({0, kMarkY + 0.02f, 0.40f}, {0.6f, 0.04f, 0.1f}, kClosedSideColour); }

// An hourglass in the tile's middle, its bulbs along z, clear of the side marks (which begin
// 0.17 from the middle), on a dark rim; a column of notches east of it counts the seconds.
void Hourglass(MeshBuilder& b, int aSeconds) {
    const Vec3 up{0, 1, 0};
    const float x = -0.04f, y = kMarkY + 0.002f;
    auto bulbs = [&](float w, float h, float lift, Rgba c) {
        b.Triangle({x - w, y + lift, h}, {x + w, y + lift, h}, {x, y + lift, 0}, up, c);
        b.Triangle({x + w, y + lift, -h}, {x - w, y + lift, -h}, {x, y + lift, 0}, up, c);
    };
    bulbs(0.13f, 0.165f, 0, kSlowRim);
    bulbs(0.09f, 0.125f, 0.003f, kSlowColour);
    for (float z : {0.145f, -0.145f}) b.Quad({x, y + 0.004f, z}, {0.24f, 0.035f}, up, kSlowNotchColour);
    // Bottom up, so more seconds stack taller.
    const float step = 0.07f, z0 = -0.5f * step * (aSeconds - 1);
    for (int i = 0; i < aSeconds; ++i) {
        b.Quad({0.135f, y, z0 + step * i}, {0.065f, 0.055f}, up, kSlowRim);
        b.Quad({0.135f, y + 0.003f, z0 + step * i}, {0.045f, 0.035f}, up, kSlowNotchColour);
    }
}

MeshData PartMarksData(const PartMarks& aMarks) {
    MeshBuilder b;
    for (int i = 0; i < 4; ++i) {
        if (aMarks.sides[i] == SideMark::None) continue;
        b.Push({0, 0, 0}, {0, kSideTurn[i], 0});
        if (aMarks.sides[i] == SideMark::Open) OpenSide(b);
        else ClosedSide(b);
        b.Pop();
    }
    if (aMarks.slowSeconds > 0) Hourglass(b, aMarks.slowSeconds);
    return b.Finish();
}

MeshData DryBrackets() {
    MeshBuilder b;
    // A flat L of iron at each corner, seen from above: four triangles a corner.
    const Vec3 up{0, 1, 0};
    for (int i = 0; i < 4; ++i) {
        b.Push({0, 0, 0}, {0, kSideTurn[i], 0});
        b.Quad({0.32f, kBracketY, 0.41f}, {0.24f, 0.08f}, up, kBracket);
        b.Quad({0.41f, kBracketY, 0.30f}, {0.08f, 0.2f}, up, kBracket);
        b.Pop();
    }
    return b.Finish();
}

MeshRegistrar dryBrackets(kDryPartMesh, DryBrackets);

const Rgba kGateRim{0.06f, 0.06f, 0.07f};

// A flat square frame round the middle of a tile, `outer` and `inner` its half widths.
void SquareFrame(MeshBuilder& b, float y, float outer, float inner, Rgba colour) {
    const Vec3 up{0, 1, 0};
    const float w = outer - inner, mid = (outer + inner) / 2;
    b.Quad({0, y, mid}, {2 * outer, w}, up, colour);
    b.Quad({0, y, -mid}, {2 * outer, w}, up, colour);
    b.Quad({mid, y, 0}, {w, 2 * inner}, up, colour);
    b.Quad({-mid, y, 0}, {w, 2 * inner}, up, colour);
}

// A flat chevron pointing +z, its tip at `tip`, `half` wide each side, its arms `arm` thick.
void Chevron(MeshBuilder& b, float y, float tip, float half, float arm, Rgba colour) {
    const Vec3 up{0, 1, 0};
    const float back = tip - half;
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 a{0, y, tip}, c{side * half, y, back}, d{side * half, y, back - arm},
            e{0, y, tip - arm};
        b.Triangle(a, c, d, up, colour);
        b.Triangle(a, d, e, up, colour);
    }
}

MeshData PlateFrame() {
    MeshBuilder b;
    SquareFrame(b, 0.002f, 0.47f, 0.36f, kGateRim);
    SquareFrame(b, 0.005f, 0.45f, 0.38f, kGateMarkColour);
    return b.Finish();
}

// Clear of the side marks, which begin 0.17 from the middle.
MeshData GateBadge() {
    MeshBuilder b;
    SquareFrame(b, 0.002f, 0.16f, 0.08f, kGateRim);
    SquareFrame(b, 0.005f, 0.14f, 0.1f, kGateMarkColour);
    Chevron(b, 0.002f, 0.1f, 0.09f, 0.09f, kGateRim);
    Chevron(b, 0.005f, 0.075f, 0.06f, 0.045f, kGateMarkColour);
    return b.Finish();
}

MeshData GateWay() {
    MeshBuilder b;
    for (float tip : {0.3f, 0.0f}) {
        Chevron(b, 0.002f, tip + 0.04f, 0.26f, 0.14f, kGateRim);
        Chevron(b, 0.005f, tip, 0.2f, 0.07f, kGateMarkColour);
    }
    return b.Finish();
}

MeshRegistrar plateFrame(kPlateFrameMesh, PlateFrame);
MeshRegistrar gateBadge(kGateBadgeMesh, GateBadge);
MeshRegistrar gateWay(kGateWayMesh, GateWay);

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Ash: the colour's lightness, cooled, a little lighter than the wood was, so a dry piece stands
// apart from the warm burnable ones at a glance.
Rgba Ash(Rgba c) {
    float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    l = 0.16f + 0.9f * l;
    return {l * 0.92f, l * 0.96f, l * 1.04f, c.a};
}

}  // namespace

std::string PartMarksMesh(const PartMarks& aMarks) {
    if (aMarks == PartMarks{}) return "";
    PartMarks marks = aMarks;
    if (marks.slowSeconds) marks.slowSeconds = std::clamp(marks.slowSeconds, 2, kMaxSlowSeconds);
    std::string name = "part_marks ";
    for (SideMark m : marks.sides) name += static_cast<char>(m);
    if (marks.slowSeconds) name += " slow" + std::to_string(marks.slowSeconds);
    MeshLibrary& library = MeshLibrary::Get();
    if (!library.Has(name)) library.Register(name, [marks] { return PartMarksData(marks); });
    return name;
}

std::string DryMesh(const std::string& aMesh) {
    if (EndsWith(aMesh, kDrySuffix)) return aMesh;
    MeshLibrary& library = MeshLibrary::Get();
    std::string name = aMesh + kDrySuffix;
    if (library.Has(name)) return name;
    // The builder runs inside the library's lock: the original is fetched here, before it.
    auto original = library.Find(aMesh);
    if (!original) return aMesh;
    library.Register(name, [original] {
        MeshData grey = *original;
        for (Vertex& v : grey.vertices) v.color = Ash(v.color);
        return grey;
    });
    return name;
}

std::string BurnableMesh(const std::string& aMesh) {
    return EndsWith(aMesh, kDrySuffix) ? aMesh.substr(0, aMesh.size() - std::string(kDrySuffix).size())
                                       : aMesh;
}

}  // namespace ember::meshes
