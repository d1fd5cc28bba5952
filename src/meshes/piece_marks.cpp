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

MeshData SideMarks(TileSides aSides) {
    MeshBuilder b;
    for (int i = 0; i < 4; ++i) {
        if (aSides[i] == SideMark::None) continue;
        b.Push({0, 0, 0}, {0, kSideTurn[i], 0});
        if (aSides[i] == SideMark::Open) OpenSide(b);
        else ClosedSide(b);
        b.Pop();
    }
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

std::string SideMarksMesh(const TileSides& aSides) {
    if (std::all_of(aSides.begin(), aSides.end(), [](SideMark m) { return m == SideMark::None; }))
        return "";
    std::string name = "side_marks ";
    for (SideMark m : aSides) name += static_cast<char>(m);
    MeshLibrary& library = MeshLibrary::Get();
    if (!library.Has(name)) library.Register(name, [aSides] { return SideMarks(aSides); });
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
