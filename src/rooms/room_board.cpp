/*
 * Carries a room to the solver's board and a live level back to a room. Going out, the tiles come
 * first, because neighbours, parts and gate plates name a tile by its index in the board's list,
 * with -1 for no tile. Coming back, the level's tiles are shifted so that the lowest x and z
 * become 0, and its objects are matched to piece kinds by name and rebuilt on the kind's template.
 * The room that comes back is validated whole before the caller's copy is written.
 */
#include "rooms/room_board.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "board/object_on_grid.h"
#include "platform/node.h"
#include "platform/world.h"
#include "rooms/room_scene.h"
#include "solver/board_reader.h"

namespace ember::rooms {

namespace {
std::string TilePath(Cell c) { return "Board/Tile " + std::to_string(c.x) + " " + std::to_string(c.z); }
}  // namespace

solve::Board RoomBoard(const Room& r) {
    solve::Board b;
    b.level = r.name;
    // Where each cell's tile sits in b.tiles. Holes are not pushed and stay -1, so the two orders
    // drift apart: with a hole at (1, 0), the tile at (2, 0) has index 1.
    std::vector<int> index(r.width * r.depth, -1);
    for (int z = 0; z < r.depth; ++z)
        for (int x = 0; x < r.width; ++x) {
            TileKind t = r.TileAt({x, z});
            if (t == TileKind::None) continue;
            solve::BoardTile bt;
            bt.name = TilePath({x, z});
            bt.x = x;
            bt.z = z;
            bt.y = t == TileKind::Raised ? 1.0f : 0.0f;
            bt.isBonus = t == TileKind::Bonus;
            bt.isPlate = t == TileKind::Plate;
            index[z * r.width + x] = static_cast<int>(b.tiles.size());
            b.tiles.push_back(bt);
        }
    // The board test must come first: in a room 4 wide, cell (-1, 1) would otherwise land on slot
    // 3, which belongs to (3, 0).
    auto at = [&](Cell c) { return r.OnBoard(c) ? index[c.z * r.width + c.x] : -1; };
    // Needs a pass of its own, since a tile's east and north neighbours get their index after it
    // does.
    for (auto& t : b.tiles)
        for (int d = 0; d < kRoomDirCount; ++d) t.neighbor[d] = at(Step({t.x, t.z}, d));

    std::vector<std::string> names = PieceNodeNames(r);
    for (size_t i = 0; i < r.pieces.size(); ++i) {
        const RoomPiece& p = r.pieces[i];
        solve::BoardObject o;
        o.name = "Furniture/" + names[i];
        o.movable = p.movable;
        std::vector<Cell> cells = p.Cells();
        for (size_t k = 0; k < cells.size(); ++k) {
            solve::BoardPart part;
            part.name = o.name + "/Part " + std::to_string(k);
            part.tile = at(cells[k]);
            // A dry part is one that has a burnable which cannot burn; RoomFromLiveScene tests the
            // same pair to find it again.
            part.hasBurnable = true;
            part.isWaterBarrel = p.kind == PieceKind::WaterBarrel;
            part.isBurnable = !p.parts[k].dry;
            for (int d = 0; d < kRoomDirCount; ++d)
                part.burns[d] = !part.isWaterBarrel && (p.parts[k].sides & (1u << d)) != 0;
            o.parts.push_back(part);
        }
        if (p.gate) {
            o.isGate = true;
            o.gatePlateTile = at(p.plate);
            o.gateDir = p.gateDir;
            o.gateDistance = p.gateDistance;
            for (Cell c : cells) o.gateHomeTiles.push_back(at(c));
        }
        b.objects.push_back(std::move(o));
    }
    // Start and goal go in after the pieces, so object i of the board stays piece i of the room.
    for (bool start : {true, false}) {
        solve::BoardObject o;
        o.name = start ? "Start Object" : "Goal";
        solve::BoardPart part;
        part.name = o.name + "/Part 0";
        part.tile = at(start ? r.start : r.goal);
        part.isStart = start;
        part.isGoal = !start;
        o.parts.push_back(part);
        b.objects.push_back(std::move(o));
    }
    return b;
}

bool RoomFromLiveScene(World& world, Room& out, std::string& error) {
    solve::Board b;
    if (!solve::ReadLiveBoard(world, b, error)) return false;
    if (b.tiles.empty()) {
        error = b.level + ": no tiles";
        return false;
    }
    // The bounds start inside out so that the first tile sets all four. The check for an empty
    // board above keeps these values out of the subtraction below.
    int x0 = INT_MAX, z0 = INT_MAX, x1 = INT_MIN, z1 = INT_MIN;
    for (const auto& t : b.tiles) {
        x0 = std::min(x0, t.x), z0 = std::min(z0, t.z);
        x1 = std::max(x1, t.x), z1 = std::max(z1, t.z);
    }
    Room r;
    r.name = "";
    // Both ends count: tiles from x = -2 to x = 3 make a width of 6.
    r.width = x1 - x0 + 1;
    r.depth = z1 - z0 + 1;
    if (r.width > kMaxRoomSide || r.depth > kMaxRoomSide) {
        error = b.level + ": the board is larger than " + std::to_string(kMaxRoomSide) + "x" + std::to_string(kMaxRoomSide);
        return false;
    }
    r.tiles.assign(r.width * r.depth, TileKind::None);
    // Takes only a real tile index; callers rule out -1 first.
    auto cellOf = [&](int tile) { return Cell{b.tiles[tile].x - x0, b.tiles[tile].z - z0}; };
    for (size_t i = 0; i < b.tiles.size(); ++i) {
        const auto& t = b.tiles[i];
        // A cell holds one kind, so plate wins over bonus and bonus over height.
        r.SetTile(cellOf(static_cast<int>(i)), t.isPlate ? TileKind::Plate : t.isBonus ? TileKind::Bonus
                                                : t.y > 0.5f ? TileKind::Raised : TileKind::Floor);
    }
    std::map<std::string, Node*> nodes;
    for (ObjectOnGrid* g : world.FindBehaviours<ObjectOnGrid>()) nodes[g->GetNode().PathName()] = &g->GetNode();

    for (const auto& o : b.objects) {
        if (o.parts.empty() || o.parts[0].tile < 0) {
            error = b.level + ": " + o.name + " stands on no tile";
            return false;
        }
        // Start and goal are no furniture and must leave the loop before their names are looked up
        // as a kind.
        if (o.parts[0].isStart || o.parts[0].isGoal) {
            (o.parts[0].isStart ? r.start : r.goal) = cellOf(o.parts[0].tile);
            continue;
        }
        // "Furniture/Stool 12" becomes "Stool 12", then "Stool " and at last "Stool". A name
        // without a slash is taken whole, as npos + 1 is 0.
        std::string label = o.name.substr(o.name.rfind('/') + 1);
        label = label.substr(0, label.find_last_not_of("0123456789") + 1);
        while (!label.empty() && label.back() == ' ') label.pop_back();
        PieceKind kind;
        if (!FindPieceKind(label, kind) || static_cast<int>(o.parts.size()) != KindInfo(kind).length) {
            error = b.level + ": " + o.name + " is no piece a room can hold";
            return false;
        }
        // A room has no field for a wait, so only the wait of 1 can be carried; parts that do not
        // burn are not held to it.
        for (const auto& p : o.parts)
            if (p.isBurnable && std::fabs(p.waitBeforeBurn - 1.0f) > 1e-4f) {
                error = b.level + ": " + o.name + " burns after a wait of its own, which a room cannot carry";
                return false;
            }
        Cell at = cellOf(o.parts[0].tile);
        int dir = kRoomEast;
        // A longer piece shows its direction by where part 1 stands. Otherwise the node's turn
        // decides.
        if (o.parts.size() > 1 && o.parts[1].tile >= 0) {
            Cell next = cellOf(o.parts[1].tile);
            for (int d = 0; d < kRoomDirCount; ++d)
                if (Step(at, d) == next) dir = d;
        } else if (auto it = nodes.find(o.name); it != nodes.end()) {
            // The node's own x axis, seen in the world, snaps to the stronger of x and z: (0.1, 0,
            // -0.9) gives south, and a tie goes to x.
            Vec3 along = it->second->TransformDirection({1, 0, 0});
            dir = std::fabs(along.x) >= std::fabs(along.z) ? (along.x >= 0 ? kRoomEast : kRoomWest)
                                                          : (along.z >= 0 ? kRoomNorth : kRoomSouth);
        }
        RoomPiece p = MakePiece(kind, at, dir);
        p.movable = o.movable;
        for (size_t k = 0; k < o.parts.size(); ++k) {
            const auto& part = o.parts[k];
            p.parts[k].dry = part.hasBurnable && !part.isBurnable;
            // MakePiece leaves the sides open, so they are cleared before the board's bits are
            // added.
            p.parts[k].sides = 0;
            for (int d = 0; d < kRoomDirCount; ++d)
                if (part.burns[d]) p.parts[k].sides |= static_cast<uint8_t>(1u << d);
            // PartFire compares sides even on a dry part; one fixed value keeps equal parts equal.
            if (p.parts[k].dry) p.parts[k].sides = kAllSides;
        }
        // The board shows a water barrel with no burning sides. The template's parts are put back
        // so that the piece counts as standard fire in a room code.
        if (kind == PieceKind::WaterBarrel) p.parts = MakePiece(kind, at, dir).parts;
        if (o.isGate) {
            p.gate = true;
            p.gateDir = o.gateDir;
            p.gateDistance = o.gateDistance;
            if (o.gatePlateTile >= 0) p.plate = cellOf(o.gatePlateTile);
        }
        r.pieces.push_back(std::move(p));
    }
    if (std::string why = ValidateRoom(r); !why.empty()) {
        error = b.level + ": " + why;
        return false;
    }
    out = std::move(r);
    return true;
}

}  // namespace ember::rooms
