#include "presentation/gate_marks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/object_on_grid_child.h"
#include "board/pressure_plate.h"
#include "board/pressure_plate_gate.h"
#include "meshes/piece_marks.h"
#include "platform/node.h"
#include "platform/render.h"
#include "platform/world.h"
#include "presentation/piece_rule_marks.h"

namespace ember {

namespace {

constexpr const char* kPlateMarksNode = "Gate Marks";
constexpr const char* kBadgeNode = "Gate Badge";
// Bright enough to read on stone and wood, and apart from the flame arrows, the iron bars, the
// slow blue and the dry grey.
constexpr float kEmission = 0.7f;
const Rgba kPlateColours[] = {
    {0.3f, 0.95f, 0.4f}, {1.0f, 0.35f, 0.9f}, {0.95f, 0.95f, 0.3f}, {0.3f, 0.9f, 0.95f}};
// Above the rule marks where both lie in a part's middle (an hourglass).
constexpr float kBadgeLift = 0.03f;
constexpr float kFloorLift = 0.004f;

Vec3 StepOf(NeighborDirection aWay) {
    switch (aWay) {
        case NeighborDirection::East: return {1, 0, 0};
        case NeighborDirection::South: return {0, 0, -1};
        case NeighborDirection::West: return {-1, 0, 0};
        default: return {0, 0, 1};
    }
}

// A flat mark node under `aParent`, made the first time, showing `aMesh` in `aColour`.
Node& Mark(Node& aParent, const std::string& aName, const std::string& aMesh, Rgba aColour, Vec3 aAt,
           float aTurn) {
    Node* mark = aParent.FindChild(aName);
    if (!mark) {
        mark = aParent.AddChild(aName);
        auto* r = mark->AddBehaviour<MeshRenderer>();
        r->castShadows = false;
        r->emission = kEmission;
        r->GetMaterial().emission = kEmission;
    }
    auto* r = mark->GetBehaviour<MeshRenderer>();
    r->mesh = aMesh;
    r->color = aColour;
    r->GetMaterial().color = aColour;
    mark->SetPosition(aAt);
    mark->SetRotation(Quat::Euler({0, aTurn, 0}));
    mark->SetActive(true);
    return *mark;
}

bool Near(Vec3 a, Vec3 b) { return std::fabs(a.x - b.x) < 0.1f && std::fabs(a.z - b.z) < 0.1f; }

std::vector<Node*> PartsOf(Node& aGate) {
    std::vector<Node*> parts;
    for (int i = 0; i < aGate.ChildCount(); ++i)
        if (aGate.Child(i)->GetBehaviour<ObjectOnGridChild>()) parts.push_back(aGate.Child(i));
    return parts;
}

}  // namespace

Rgba GateMarks::PlateColour(int aIndex) {
    const int n = static_cast<int>(std::size(kPlateColours));
    return kPlateColours[((aIndex % n) + n) % n];
}

void GateMarks::LayMarks() {
    std::vector<PressurePlateGate*> gates = GetWorld().FindBehaviours<PressurePlateGate>(true);
    // The plates in the order a map reads them, north row first, so a level's colours stay put.
    std::vector<PressurePlate*> plates;
    for (PressurePlateGate* g : gates)
        if (PressurePlate* p = g->myPressurePlate.Get(); p && std::find(plates.begin(), plates.end(), p) == plates.end())
            plates.push_back(p);
    std::sort(plates.begin(), plates.end(), [](PressurePlate* a, PressurePlate* b) {
        Vec3 pa = a->GetNode().Position(), pb = b->GetNode().Position();
        return pa.z != pb.z ? pa.z > pb.z : pa.x < pb.x;
    });
    for (size_t i = 0; i < plates.size(); ++i) {
        Node& plate = plates[i]->GetNode();
        const Rgba colour = PlateColour(static_cast<int>(i));
        Node* holder = plate.FindChild(kPlateMarksNode);
        if (!holder) holder = plate.AddChild(kPlateMarksNode);
        for (int c = 0; c < holder->ChildCount(); ++c) holder->Child(c)->SetActive(false);
        Mark(*holder, "Frame", meshes::kPlateFrameMesh, colour, plate.Position() + Vec3{0, 0.5f, 0}, 0);
        std::vector<Vec3> ways;
        for (PressurePlateGate* g : gates) {
            if (g->myPressurePlate.Get() != plates[i]) continue;
            std::vector<Node*> parts = PartsOf(g->GetNode());
            const float turn = DirectionYawDegrees(g->myMoveDirection);
            const Vec3 step = StepOf(g->myMoveDirection);
            for (Node* part : parts) {
                Vec3 at = part->Position();
                Mark(*part, kBadgeNode, meshes::kGateBadgeMesh, colour,
                     {at.x, PieceRuleMarks::SurfaceHeight(*part) + kBadgeLift, at.z}, turn);
                // The floor it steps onto, where no part of its own stands at home, once a tile.
                for (int k = 1; k <= g->myMoveDistance; ++k) {
                    Vec3 to = at + step * static_cast<float>(k);
                    if (std::any_of(parts.begin(), parts.end(), [&](Node* p) { return Near(p->Position(), to); }) ||
                        std::any_of(ways.begin(), ways.end(), [&](Vec3 w) { return Near(w, to); }))
                        continue;
                    ways.push_back(to);
                    Mark(*holder, "Way " + std::to_string(ways.size()), meshes::kGateWayMesh, colour,
                         {to.x, at.y - 0.5f + kFloorLift, to.z}, turn);
                }
            }
        }
    }
}

void GateMarks::Describe(Kind<GateMarks>&) {}
EMBER_REGISTER_KIND(GateMarks);

}  // namespace ember
