#include "presentation/piece_rule_marks.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "board/object_on_grid.h"
#include "board/object_on_grid_child.h"
#include "fire/burnable_script.h"
#include "fire/goal_object.h"
#include "fire/start_object_script.h"
#include "platform/node.h"
#include "platform/render.h"
#include "platform/world.h"

namespace ember {

namespace {

constexpr const char* kMarksNode = "Rule Marks";
// The marks glow a little so the flame arrows read in a dark room; the iron stays dark.
constexpr float kMarksEmission = 0.9f;

using meshes::SideMark;

bool IsPart(const Node& n) { return n.GetBehaviour<ObjectOnGridChild>() != nullptr; }

// The start object and the goal are grid objects too, with rules of their own.
bool IsFurniture(const Node& aObject) {
    for (int i = 0; i < aObject.ChildCount(); ++i) {
        const Node& part = *aObject.Child(i);
        if (part.GetBehaviour<StartObject_Script>() || part.GetBehaviour<GoalObject>()) return false;
        if (auto* b = part.GetBehaviour<Burnable_Script>(); b && b->myIsWaterBarrel) return false;
    }
    return true;
}

// North, East, South, West on the board, as the marks list them.
const Vec3 kBoardSides[4] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};

// Another part of the same piece on the tile beside this part's, whatever way the piece is turned.
bool PartBeside(const Node& aPart, Vec3 aSide) {
    const Node* object = aPart.Parent();
    if (!object) return false;
    const Vec3 there = aPart.Position() + aSide;
    for (int i = 0; i < object->ChildCount(); ++i) {
        const Node& other = *object->Child(i);
        if (&other == &aPart || !IsPart(other)) continue;
        Vec3 gap = other.Position() - there;
        if (gap.x * gap.x + gap.z * gap.z < 0.01f) return true;
    }
    return false;
}

bool NeverBurns(const Node& aPart) {
    auto* b = aPart.GetBehaviour<Burnable_Script>();
    return !b || !b->myIsBurnable;
}

// Shows `aMesh` on the part's marks node, made the first time and kept level with the board
// whatever way the piece is turned: burn directions are the board's, not the piece's.
void ShowOnPart(Node& aPart, const std::string& aMesh, float aHeight) {
    Node* marks = aPart.FindChild(kMarksNode);
    if (aMesh.empty()) {
        if (marks) marks->SetActive(false);
        return;
    }
    if (!marks) {
        marks = aPart.AddChild(kMarksNode);
        auto* r = marks->AddBehaviour<MeshRenderer>();
        r->castShadows = false;
        r->emission = kMarksEmission;
        r->GetMaterial().emission = kMarksEmission;
    }
    marks->SetPosition(aPart.Position() + Vec3{0, aHeight, 0});
    marks->SetRotation(Quat::Identity());
    marks->GetBehaviour<MeshRenderer>()->mesh = aMesh;
    marks->SetActive(true);
}

// The world height of the highest face of the piece's mesh looking up through the vertical at
// `aX`, `aZ` (world), or nothing where none does.
std::optional<float> FaceAbove(const MeshRenderer& aMesh, float aX, float aZ) {
    auto mesh = aMesh.Mesh();
    const Node& object = aMesh.GetNode();
    const Vec3 top = aMesh.WorldBounds().max;
    const Vec3 from = object.InverseTransformPoint({aX, top.y + 1, aZ});
    const Vec3 to = object.InverseTransformPoint({aX, top.y - 10, aZ});
    // Upright pieces only turn about y: the ray down stays a ray down in the mesh's own space.
    float best = -1e30f;
    const auto& v = mesh->vertices;
    for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        const Vertex& a = v[mesh->indices[i]];
        const Vertex& b = v[mesh->indices[i + 1]];
        const Vertex& c = v[mesh->indices[i + 2]];
        if (a.normal.y + b.normal.y + c.normal.y < 1.5f) continue;  // not a face looking up
        // Where the vertical through `from` meets the triangle, if it does (barycentric in x-z).
        float d = (b.position.z - c.position.z) * (a.position.x - c.position.x) +
                  (c.position.x - b.position.x) * (a.position.z - c.position.z);
        if (std::fabs(d) < 1e-9f) continue;
        float u = ((b.position.z - c.position.z) * (from.x - c.position.x) +
                   (c.position.x - b.position.x) * (from.z - c.position.z)) / d;
        float w = ((c.position.z - a.position.z) * (from.x - c.position.x) +
                   (a.position.x - c.position.x) * (from.z - c.position.z)) / d;
        if (u < 0 || w < 0 || u + w > 1) continue;
        best = std::max(best, u * a.position.y + w * b.position.y + (1 - u - w) * c.position.y);
    }
    if (best < to.y) return std::nullopt;
    return object.TransformPoint({from.x, best, from.z}).y;
}

// The height of the surface the piece offers over the middle of a part's tile (a seat, a table
// top, the planks), else the top of the piece. Looked for a little around the middle too: a
// plank top's middle can fall in the joint between two boards, and the ray would find only the
// rail under it, hiding the marks beneath the top.
float SurfaceOver(const MeshRenderer& aMesh, const Node& aPart) {
    if (!aMesh.Mesh()) return aPart.Position().y;
    constexpr float kAround = 0.1f;
    const Vec3 at = aPart.Position();
    std::optional<float> best;
    for (Vec3 d : {Vec3{0, 0, 0}, Vec3{kAround, 0, 0}, Vec3{-kAround, 0, 0}, Vec3{0, 0, kAround},
                   Vec3{0, 0, -kAround}})
        if (auto h = FaceAbove(aMesh, at.x + d.x, at.z + d.z); h && (!best || *h > *best)) best = h;
    return best ? *best : aMesh.WorldBounds().max.y;
}

void MarkPiece(Node& aObject) {
    auto* r = aObject.GetBehaviour<MeshRenderer>();
    bool allDry = true, anyPart = false;
    for (int i = 0; i < aObject.ChildCount(); ++i) {
        Node& part = *aObject.Child(i);
        if (!IsPart(part)) continue;
        anyPart = true;
        bool dry = NeverBurns(part);
        allDry = allDry && dry;
        if (dry) ShowOnPart(part, meshes::kDryPartMesh, 0);
        else if (meshes::PartMarks marks = PieceRuleMarks::MarksOf(part); marks != meshes::PartMarks{})
            // Level with the surface the fire and the runner take across the part: above the
            // seat, the top or the planks nothing of the piece hides them from the camera (on the
            // tile, a chair's seat hid its far side), and they stay close to the piece they tell of.
            ShowOnPart(part, meshes::PartMarksMesh(marks),
                       PieceRuleMarks::SurfaceHeight(part) + 0.015f - part.Position().y);
        else ShowOnPart(part, "", 0);
    }
    if (!r || !anyPart) return;
    // Ash has no grain: the wood's texture would warm it again.
    r->mesh = allDry ? meshes::DryMesh(r->mesh) : meshes::BurnableMesh(r->mesh);
    r->GetMaterial().texture = allDry ? "" : r->texture;
}

}  // namespace

float PieceRuleMarks::SurfaceHeight(const Node& aPart) {
    const Node* object = aPart.Parent();
    auto* r = object ? object->GetBehaviour<MeshRenderer>() : nullptr;
    return r ? SurfaceOver(*r, aPart) : aPart.Position().y;
}

meshes::TileSides PieceRuleMarks::SidesOf(const Node& aPart) {
    meshes::TileSides sides{SideMark::None, SideMark::None, SideMark::None, SideMark::None};
    auto* b = aPart.GetBehaviour<Burnable_Script>();
    if (!b || !b->myIsBurnable || b->myIsWaterBarrel) return sides;
    const BurnableDirections& d = b->myBurnDirections;
    const bool open[4] = {d.forward, d.right, d.backward, d.left};
    if (open[0] && open[1] && open[2] && open[3]) return sides;
    for (int i = 0; i < 4; ++i) {
        // Fire passing on into the piece's own next part tells the player nothing: only a
        // break inside the piece is marked there.
        if (open[i] && PartBeside(aPart, kBoardSides[i])) continue;
        sides[i] = open[i] ? SideMark::Open : SideMark::Closed;
    }
    return sides;
}

meshes::PartMarks PieceRuleMarks::MarksOf(const Node& aPart) {
    meshes::PartMarks marks{SidesOf(aPart)};
    if (auto* b = aPart.GetBehaviour<Burnable_Script>()) marks.slowSeconds = b->SlowSeconds();
    return marks;
}

void PieceRuleMarks::LayMarks() {
    for (ObjectOnGrid* object : GetWorld().FindBehaviours<ObjectOnGrid>(true))
        if (IsFurniture(object->GetNode())) MarkPiece(object->GetNode());
}

void PieceRuleMarks::Describe(Kind<PieceRuleMarks>&) {}
EMBER_REGISTER_KIND(PieceRuleMarks);

}  // namespace ember
