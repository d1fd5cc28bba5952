/*
 * Copies a live scene into plain numbers. Tiles get their indices first, and parts, plates and
 * gates then point at them by position in Board::tiles, with -1 for no tile. ReadLevel keeps the
 * order that this needs: load, one step, board, intro tour, camera. Collider boxes are taken
 * relative to a tile, so they stay valid when the model moves a piece.
 */
#include "solver/board_reader.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "board/object_on_grid.h"
#include "board/object_on_grid_child.h"
#include "board/pressure_plate.h"
#include "board/pressure_plate_gate.h"
#include "board/tile.h"
#include "camera/camera_start_pan.h"
#include "platform/camera.h"
#include "platform/node.h"
#include "platform/physics.h"
#include "platform/registry.h"
#include "platform/world.h"

#if __has_include("fire/burnable_script.h") && __has_include("fire/start_object_script.h") && \
    __has_include("fire/goal_object.h")
// Needs all three fire headers. With one of them absent, ReadLiveBoard shrinks to a plain failure
// and ReadPartNode is not built.
#define EMBER_SOLVER_HAS_FIRE 1
#include "fire/burnable_script.h"
#include "fire/goal_object.h"
#include "fire/start_object_script.h"
#endif

namespace ember::solve {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

#ifdef EMBER_SOLVER_HAS_FIRE
// What a node standing on a tile does for the fire.
void ReadPartNode(const Node& node, BoardPart& part) {
    part.name = node.PathName();
    // A node without this behaviour keeps the BoardPart defaults: not burnable, no open burn
    // direction and a wait of 1 second.
    if (auto* b = node.GetBehaviour<Burnable_Script>()) {
        part.hasBurnable = true;
        part.isBurnable = b->myStartBurnable;
        part.isWaterBarrel = b->myIsWaterBarrel;
        part.waitBeforeBurn = b->myTimeToWaitBeforeBurn;
        // The four flags are taken as board directions as they stand, forward being +z and right
        // +x; the node's own rotation is not applied to them.
        part.burns[kNorth] = b->myBurnDirections.forward;
        part.burns[kSouth] = b->myBurnDirections.backward;
        part.burns[kEast] = b->myBurnDirections.right;
        part.burns[kWest] = b->myBurnDirections.left;
    }
    part.isGoal = node.GetBehaviour<GoalObject>() != nullptr;
    part.isStart = node.GetBehaviour<StartObject_Script>() != nullptr;
}
#endif

// The world box of the collider on a node, relative to `origin`.
Box ColliderBox(const Node& node, Vec3 origin) {
    Box b;
    auto* c = node.GetBehaviour<BoxCollider>();
    // Without a collider the box stays unset, which tells it apart from a real box with zero
    // extents.
    if (!c) return b;
    Vec3 scale = node.LossyScale();
    Vec3 half = Vec3::Scale(c->size, scale) * 0.5f;
    Vec3 mid = node.TransformPoint(c->center);
    // The three low bits of i choose the sign on x, y and z, so 0 to 7 visit every corner: i = 5
    // (binary 101) is +x, -y, +z. All eight are needed because the node may be turned. A box 2
    // wide on x and 1 deep on z, turned 90 degrees about y, comes out 1 wide and 2 deep.
    for (int i = 0; i < 8; ++i) {
        Vec3 corner{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                    (i & 4) ? half.z : -half.z};
        Vec3 w = mid + node.Rotation() * corner - origin;
        const float* p = &w.x;
        for (int a = 0; a < 3; ++a) {
            // The first corner sets both ends outright. Compared with the initial zeros instead, a
            // box from 3 to 4 would stretch to run from 0 to 4.
            if (!b.set || p[a] < b.lo[a]) b.lo[a] = p[a];
            if (!b.set || p[a] > b.hi[a]) b.hi[a] = p[a];
        }
        b.set = true;
    }
    return b;
}

// The origin uses the truncated x and z but the exact height, so a tile at (2.5, 0.3, 1) gives (2,
// 0.3, 1). The half that was dropped stays in the box, and adding this origin back restores world
// positions.
Vec3 TileOrigin(const BoardTile& t) {
    return {static_cast<float>(t.x), t.y, static_cast<float>(t.z)};
}

}  // namespace

bool ReadLiveBoard(World& world, Board& out, std::string& error) {
#ifndef EMBER_SOLVER_HAS_FIRE
    error = "this build has no fire behaviours; the solver cannot judge a run";
    (void)world;
    (void)out;
    return false;
#else
    // Starts from an empty Board, so one used before carries no tiles, camera or start button over
    // from another level.
    out = Board{};
    out.level = world.ActiveSceneName();

    std::map<const Tile*, int> tileIndex;
    for (Tile* t : world.FindBehaviours<Tile>()) {
        BoardTile bt;
        bt.name = t->GetNode().PathName();
        Vec3 p = t->GetNode().Position();
        bt.x = static_cast<int>(std::trunc(p.x));
        bt.z = static_cast<int>(std::trunc(p.z));
        bt.y = p.y;
        bt.isBonus = t->GetIsBonusTile();
        bt.isPlate = t->GetNode().GetBehaviour<PressurePlate>() != nullptr;
        bt.box = ColliderBox(t->GetNode(), TileOrigin(bt));
        tileIndex[t] = static_cast<int>(out.tiles.size());
        out.tiles.push_back(bt);
    }
    // Gives -1 for a null pointer as well as for a tile that was not numbered above, so a test of
    // the sign is enough later.
    auto indexOf = [&](const Tile* t) {
        auto it = tileIndex.find(t);
        return it == tileIndex.end() ? -1 : it->second;
    };
    // A second pass, because a neighbour may come later in the list than the tile that names it;
    // all indices must exist before links are turned into them.
    for (auto& [t, i] : tileIndex)
        for (int d = 0; d < kDirCount; ++d)
            out.tiles[i].neighbor[d] = indexOf(t->GetNeighborTile(static_cast<NeighborDirection>(d)));

    std::map<const Node*, bool> seenParts;
    for (ObjectOnGrid* g : world.FindBehaviours<ObjectOnGrid>()) {
        BoardObject obj;
        obj.name = g->GetNode().PathName();
        obj.movable = g->myMoveType != MoveType::NotMovable;
        auto* gate = g->GetNode().GetBehaviour<PressurePlateGate>();
        std::vector<ObjectOnGridChild*> parts;
        for (auto& c : g->myChildren)
            if (c) parts.push_back(c.Get());
        for (size_t k = 0; k < parts.size(); ++k) {
            BoardPart part;
            ReadPartNode(parts[k]->GetNode(), part);
            part.tile = indexOf(parts[k]->myTile.Get());
            // A gate may already have left home in the first frame; the model starts it at home.
            if (gate && k < gate->myStartTiles.size()) part.tile = indexOf(gate->myStartTiles[k].Get());
            // A part on no tile has no origin to measure from, so its box stays unset.
            if (part.tile >= 0) part.box = ColliderBox(parts[k]->GetNode(), TileOrigin(out.tiles[part.tile]));
            // Keeps the pass over tile objects below from adding the same node again as a separate
            // object.
            seenParts[&parts[k]->GetNode()] = true;
            obj.parts.push_back(part);
        }
        // The start object may carry its behaviour on the object's own node.
        if (g->GetNode().GetBehaviour<StartObject_Script>() && !obj.parts.empty())
            obj.parts[0].isStart = true;
        if (gate) {
            obj.isGate = true;
            obj.gateDir = static_cast<int>(gate->myMoveDirection);
            obj.gateDistance = gate->myMoveDistance;
            // Without a linked plate gatePlateTile stays -1. Otherwise it is the Tile on the
            // plate's own node, not a tile near it.
            if (gate->myPressurePlate) {
                auto* plateTile = gate->myPressurePlate->GetNode().GetBehaviour<Tile>();
                obj.gatePlateTile = indexOf(plateTile);
            }
            // An unknown home tile is kept as -1 rather than dropped, so positions here match
            // those in myStartTiles.
            for (auto& t : gate->myStartTiles) obj.gateHomeTiles.push_back(indexOf(t.Get()));
        }
        out.objects.push_back(std::move(obj));
    }

    // Nodes set on tiles in the scene that belong to no grid object still block and may burn.
    for (auto& [t, i] : tileIndex) {
        Node* o = t->GetTileObject();
        if (!o || seenParts.count(o)) continue;
        BoardObject obj;
        obj.name = o->PathName();
        BoardPart part;
        ReadPartNode(*o, part);
        part.tile = i;
        part.box = ColliderBox(*o, TileOrigin(out.tiles[i]));
        // Such a node becomes an object of a single part. Its movable and isGate flags keep their
        // false defaults, so it stands as a fixed piece.
        obj.parts.push_back(part);
        out.objects.push_back(std::move(obj));
    }

    // The control's pan area, read through its kind so that the solver needs nothing else of it.
    for (Behaviour* b : world.AllBehaviours()) {
        if (b->IsDestroyed() || b->KindName() != "TouchInputHandler") continue;
        const KindInfo* kind = KindRegistry::Get().Find(b->KindName());
        const FieldInfo* f = kind ? kind->FindField("myCameraBounds") : nullptr;
        if (!f) continue;
        // Here write hands the field's content back as a Value; anything that is not a list is
        // passed over.
        Value v = f->write(*b);
        if (!v.IsList()) continue;
        const auto& e = v.AsList();
        // One positive number is enough to turn panning on, but the extents need a list of three.
        // For (3, 0, 2) they become 3 on x and 2 on z; the middle entry is not stored, and
        // negative extents become 0.
        for (const Value& n : e) out.cameraPans = out.cameraPans || (n.IsNumber() && n.AsNumber() > 0);
        if (e.size() == 3 && e[0].IsNumber() && e[2].IsNumber()) {
            out.panBounds[0] = static_cast<float>(std::max(0.0, e[0].AsNumber()));
            out.panBounds[1] = static_cast<float>(std::max(0.0, e[2].AsNumber()));
        }
    }

    int starts = 0, goals = 0;
    for (const auto& o : out.objects)
        for (const auto& p : o.parts) {
            starts += p.isStart ? 1 : 0;
            goals += p.isGoal ? 1 : 0;
        }
    // On this failure out still holds the board as read, so callers must go by the return value.
    if (starts != 1 || goals != 1) {
        error = out.level + ": a level needs one start object and one goal on the board (found " +
                std::to_string(starts) + " and " + std::to_string(goals) + ")";
        return false;
    }
    return true;
#endif
}

float RunIntroTour(World& world) {
    auto* pan = world.FindBehaviour<CameraStartPan>();
    if (!pan) return 0;
    // The time is read from the world's clock and subtracted as doubles; only the difference is
    // narrowed to float.
    double t0 = world.GetTime().time;
    // A tour ends within a few seconds; give up after a minute of game time.
    for (int i = 0; i < 3600 && !pan->isDone; ++i) world.Step(kFrame);
    return static_cast<float>(world.GetTime().time - t0);
}

bool ReadCamera(World& world, Board& out) {
    Camera* cam = world.MainCamera();
    if (!cam) return false;
    Vec3 p = cam->ViewPosition();
    out.hasCamera = true;
    out.camera[0] = p.x;
    out.camera[1] = p.y;
    out.camera[2] = p.z;
    return true;
}

bool ReadLevel(World& world, const std::string& level, Board& out, std::string& error) {
    if (!world.LoadScene(level, error)) return false;
    world.Step(kFrame);  // first-frame steps: tiles link, grid objects settle, gates note home
    if (!ReadLiveBoard(world, out, error)) return false;
    // The step after loading ran before RunIntroTour took its start time, so it is added here. A
    // level without a tour therefore gets one frame, not 0.
    out.introSeconds = RunIntroTour(world) + kFrame;
    // Must follow the tour, which may leave the camera elsewhere than it began. A level without a
    // main camera still reads well; hasCamera then stays false.
    ReadCamera(world, out);
    if (Node* button = world.FindNode("Start Button"); button && button->ActiveInHierarchy())
        out.startButton = button->name;
    return true;
}

}  // namespace ember::solve
