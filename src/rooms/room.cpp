/*
 * Holds the rules of a room: the table of piece kinds, the geometry of pieces on the grid, and the
 * check that decides whether a room is valid. A piece stores one cell, a direction and a kind;
 * Cells works out the tiles it covers from these through Step. ValidateRoom builds on TileAt and
 * Cells, stops at the first broken rule and returns it as a sentence for the player, or an empty
 * string for a valid room.
 */
#include "rooms/room.h"

#include <algorithm>

namespace ember::rooms {

namespace {

// Indexed by the PieceKind value, so the rows must stay in the order of that enum. The number is
// the piece's length in tiles, and the last value tells whether it slides by default.
const PieceKindInfo kKinds[kPieceKindCount] = {
    {"stool", "furniture/stool", "Stool", 1, true},
    {"basket", "furniture/basket", "Basket", 1, true},
    {"chair", "furniture/chair", "Chair", 1, true},
    {"side_table", "furniture/side_table", "Side Table", 1, true},
    {"small_table", "furniture/small_table", "Small Table", 1, true},
    {"bench", "furniture/bench", "Bench", 3, true},
    {"long_table", "furniture/long_table", "Long Table", 3, true},
    {"barrel", "furniture/barrel", "Barrel", 2, true},
    {"heavy_table", "furniture/heavy_table", "Heavy Table", 2, false},
    {"water", "furniture/water_barrel", "Water Barrel", 1, true},
};

std::string CellText(Cell c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.z) + ")"; }

}  // namespace

// A kind outside the table gets the first row, the stool, instead of reading past the end.
// ValidateRoom therefore tests the kind before it asks for its info.
const PieceKindInfo& KindInfo(PieceKind kind) {
    int i = static_cast<int>(kind);
    return kKinds[(i >= 0 && i < kPieceKindCount) ? i : 0];
}

// Accepts the key or the label, matched exactly: "side_table" and "Side Table" are found, "side
// table" is not. On failure `out` keeps its old value.
bool FindPieceKind(const std::string& word, PieceKind& out) {
    for (int i = 0; i < kPieceKindCount; ++i)
        if (word == kKinds[i].key || word == kKinds[i].label) {
            out = static_cast<PieceKind>(i);
            return true;
        }
    return false;
}

// North adds to z and east adds to x, so two steps west from (3, 1) end at (1, 1). An unknown
// direction counts as north, and the result may lie off the board.
Cell Step(Cell c, int dir, int n) {
    switch (dir) {
        case kRoomEast: return {c.x + n, c.z};
        case kRoomSouth: return {c.x, c.z - n};
        case kRoomWest: return {c.x - n, c.z};
        default: return {c.x, c.z + n};
    }
}

// The piece's own cell comes first and the rest follow in its direction: a bench at (1, 2) facing
// east covers (1, 2), (2, 2) and (3, 2).
std::vector<Cell> RoomPiece::Cells() const {
    std::vector<Cell> out;
    for (int k = 0; k < KindInfo(kind).length; ++k) out.push_back(Step(at, dir, k));
    return out;
}

RoomPiece MakePiece(PieceKind kind, Cell at, int dir) {
    RoomPiece p;
    p.kind = kind;
    p.at = at;
    p.dir = dir;
    p.movable = KindInfo(kind).movable;
    // One entry per tile of length, which ValidateRoom insists on. A water barrel then has its
    // sides cleared, so that it passes fire nowhere.
    p.parts.assign(KindInfo(kind).length, PartFire{});
    if (kind == PieceKind::WaterBarrel) p.parts[0].sides = 0;
    return p;
}

// Off the board, or with a grid that does not fit the board size, the answer is None, so callers
// may ask about any cell. Rows run along x: on a board 5 wide, (2, 3) is tile 3 * 5 + 2 = 17.
TileKind Room::TileAt(Cell c) const {
    if (!OnBoard(c) || tiles.size() != static_cast<size_t>(width * depth)) return TileKind::None;
    return tiles[c.z * width + c.x];
}

void Room::SetTile(Cell c, TileKind kind) {
    if (OnBoard(c) && tiles.size() == static_cast<size_t>(width * depth)) tiles[c.z * width + c.x] = kind;
}

// Where pieces overlap, the one earliest in the list is returned.
int Room::PieceAt(Cell c) const {
    for (size_t i = 0; i < pieces.size(); ++i)
        for (Cell p : pieces[i].Cells())
            if (p == c) return static_cast<int>(i);
    return -1;
}

Room BlankRoom(int width, int depth) {
    Room r;
    // Sizes out of range are clamped, not refused. A 1 by 1 room puts start and goal on the same
    // tile, which ValidateRoom rejects.
    r.width = std::clamp(width, 1, kMaxRoomSide);
    r.depth = std::clamp(depth, 1, kMaxRoomSide);
    r.tiles.assign(r.width * r.depth, TileKind::Floor);
    r.start = {0, 0};
    r.goal = {r.width - 1, r.depth - 1};
    return r;
}

bool IsRoomNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == ' ' || c == '-';
}

// The order of the checks matters: the size limits come before the grid check, and both come
// before `occupant` is sized and indexed. An empty name passes.
std::string ValidateRoom(const Room& r) {
    if (r.name.size() > static_cast<size_t>(kMaxRoomNameLength))
        return "the name is longer than " + std::to_string(kMaxRoomNameLength) + " letters";
    for (char c : r.name)
        if (!IsRoomNameChar(c)) return "the name holds a character a room name may not have";
    if (r.width < 1 || r.depth < 1 || r.width > kMaxRoomSide || r.depth > kMaxRoomSide)
        return "the board must be 1 to " + std::to_string(kMaxRoomSide) + " tiles a side";
    if (r.tiles.size() != static_cast<size_t>(r.width * r.depth)) return "the tile grid does not match the board size";
    for (TileKind t : r.tiles)
        if (static_cast<int>(t) >= kTileKindCount) return "a tile of an unknown kind";
    if (r.par < 0 || r.par > kMaxPar) return "the par is out of range";
    if (r.pieces.size() > static_cast<size_t>(kMaxRoomPieces))
        return "more than " + std::to_string(kMaxRoomPieces) + " pieces";

    // Who stands where: -1 nobody, -2 the start object, -3 the goal, else the piece.
    std::vector<int> occupant(r.width * r.depth, -1);
    // Claims a cell for `who` and returns an empty string, or returns the complaint and leaves the
    // cell unclaimed. The start and goal claim theirs first, so a piece overlapping them is the
    // one named.
    auto place = [&](Cell c, int who, const std::string& what) -> std::string {
        if (!r.OnBoard(c)) return what + " stands off the board at " + CellText(c);
        TileKind t = r.TileAt(c);
        if (t == TileKind::None) return what + " stands where there is no tile, at " + CellText(c);
        int& o = occupant[c.z * r.width + c.x];
        if (o != -1) return what + " stands on another piece at " + CellText(c);
        o = who;
        return "";
    };
    if (auto e = place(r.start, -2, "the start object"); !e.empty()) return e;
    if (auto e = place(r.goal, -3, "the goal"); !e.empty()) return e;
    if (r.TileAt(r.start) == TileKind::Plate || r.TileAt(r.goal) == TileKind::Plate)
        return "the start object and the goal may not stand on a plate";

    int burning = 0;
    for (size_t i = 0; i < r.pieces.size(); ++i) {
        const RoomPiece& p = r.pieces[i];
        std::string what = "piece " + std::to_string(i + 1);
        // This must precede the KindInfo calls below, which would pass an unknown kind off as a
        // stool.
        if (static_cast<int>(p.kind) >= kPieceKindCount) return what + " is of an unknown kind";
        what += " (" + std::string(KindInfo(p.kind).label) + ")";
        if (p.dir < 0 || p.dir >= kRoomDirCount) return what + " is turned an unknown way";
        if (p.parts.size() != static_cast<size_t>(KindInfo(p.kind).length)) return what + " has the wrong number of parts";
        std::vector<Cell> cells = p.Cells();
        for (Cell c : cells)
            if (auto e = place(c, static_cast<int>(i), what); !e.empty()) return e;
        for (Cell c : cells)
            if (r.TileAt(c) == TileKind::Raised) {
                // A gate counts as moving here even though it cannot slide, because it steps aside
                // when its plate is used.
                if (p.movable || p.gate) return what + " moves, and a raised tile may hold only a fixed piece";
            }
        // The first cell sets the height for the whole piece: a bench on two raised tiles and one
        // floor tile is refused.
        bool raised = r.TileAt(cells[0]) == TileKind::Raised;
        for (Cell c : cells)
            if ((r.TileAt(c) == TileKind::Raised) != raised) return what + " stands on tiles of different heights";
        for (const PartFire& f : p.parts) {
            if (f.sides > kAllSides) return what + " burns towards an unknown side";
            // Counts parts, not pieces: a long table adds up to three, less its dry parts, and a
            // water barrel adds none.
            if (p.kind != PieceKind::WaterBarrel && !f.dry) ++burning;
        }
        if (p.gate) {
            if (p.movable) return what + " is a gate and cannot also slide";
            // A plate position off the board is caught here too, since TileAt answers None for it.
            if (r.TileAt(p.plate) != TileKind::Plate) return what + " is a gate without a plate at " + CellText(p.plate);
            if (p.gateDir < 0 || p.gateDir >= kRoomDirCount) return what + " steps aside an unknown way";
            if (p.gateDistance < 1 || p.gateDistance > kMaxGateDistance)
                return what + " steps aside 1 to " + std::to_string(kMaxGateDistance) + " tiles";
            // Each cell of the gate is tested at its own destination: one at (2, 1) stepping two
            // tiles north needs a tile at (2, 3) that is not raised. Destinations off the board
            // read as None and fail as well.
            for (Cell c : cells) {
                Cell away = Step(c, p.gateDir, p.gateDistance);
                if (r.TileAt(away) == TileKind::None || r.TileAt(away) == TileKind::Raised)
                    return what + " is a gate with no floor to step aside to";
            }
        }
    }
    // This has to wait until all pieces are placed, because only then does -1 in `occupant` mean
    // that the tile stays empty.
    for (int z = 0; z < r.depth; ++z)
        for (int x = 0; x < r.width; ++x)
            if (r.tiles[z * r.width + x] == TileKind::Raised && occupant[z * r.width + x] == -1)
                return "a raised tile must hold a fixed piece, the start object or the goal, at " + CellText({x, z});
    if (burning > kMaxBurningParts)
        return "more than " + std::to_string(kMaxBurningParts) +
               " burning parts: the runner could not see so long a chain before it sets off";
    return "";
}

}  // namespace ember::rooms
