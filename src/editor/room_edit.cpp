/*
 * Edits a room by way of whole copies. An edit copies the current room, changes the copy and hands
 * it to Commit, which moves the old room to the undo stack and empties the redo stack. Undo and
 * redo share one step that moves rooms between the two stacks. A proof's result is the exception:
 * it is written straight onto the current room and adds no undo step.
 */
#include "editor/room_edit.h"

#include <algorithm>
#include <cstdlib>

namespace ember {

using namespace rooms;

namespace {
constexpr size_t kMaxUndo = 200;
const char* kToolLabels[kEditToolCount] = {"Floor", "Hole", "Flask", "Raised", "Plate", "Start", "Goal",
                                           "Piece", "Turn", "Slides", "Sides", "Gate", "Erase"};
const uint8_t N = 1u << kRoomNorth, S = 1u << kRoomSouth, E = 1u << kRoomEast, W = 1u << kRoomWest;
// All sides, along a row, along a column, each one alone, then no fire at all.
const uint8_t kSideCycle[] = {kAllSides, static_cast<uint8_t>(E | W), static_cast<uint8_t>(N | S), N, E, S, W};
}  // namespace

const char* EditToolLabel(EditTool tool) { return kToolLabels[static_cast<int>(tool)]; }

// Returns the sides that follow f in the cycle and sets dry through the reference. West alone, the
// last entry, leads to dry, and dry leads back to all sides. A mask outside the cycle, such as
// north with east, also restarts at all sides.
uint8_t NextSides(const PartFire& f, bool& dry) {
    if (f.dry) {
        dry = false;
        return kAllSides;
    }
    const size_t n = sizeof kSideCycle;
    for (size_t i = 0; i < n; ++i)
        if (kSideCycle[i] == f.sides) {
            if (i + 1 == n) {
                dry = true;
                return kAllSides;
            }
            dry = false;
            return kSideCycle[i + 1];
        }
    dry = false;
    return kAllSides;
}

RoomEdit::RoomEdit(rooms::Room room) : room_(std::move(room)) {}

// The par is cleared on the new room only. The one pushed to undo_ keeps its own, so undoing back
// to a proven room brings its proof back.
void RoomEdit::Commit(rooms::Room next) {
    next.par = 0;
    undo_.push_back(std::move(room_));
    if (undo_.size() > kMaxUndo) undo_.erase(undo_.begin());
    redo_.clear();
    room_ = std::move(next);
}

// Takes the latest room off `from`, keeping the present one on `to`.
bool RoomEdit::StepBack(std::vector<rooms::Room>& from, std::vector<rooms::Room>& to) {
    if (from.empty()) return false;
    to.push_back(std::move(room_));
    room_ = std::move(from.back());
    from.pop_back();
    return true;
}

bool RoomEdit::Undo() { return StepBack(undo_, redo_); }

bool RoomEdit::Redo() { return StepBack(redo_, undo_); }

void RoomEdit::SetPar(int par) { room_.par = std::clamp(par, 0, kMaxPar); }

// Drops characters a room name may not hold and cuts at the length limit; an unchanged result adds
// no undo step.
void RoomEdit::Rename(const std::string& name) {
    rooms::Room next = room_;
    next.name.clear();
    for (char c : name)
        if (IsRoomNameChar(c) && next.name.size() < static_cast<size_t>(kMaxRoomNameLength)) next.name += c;
    if (next.name == room_.name) return;
    int par = room_.par;  // the board did not change: its proof holds
    Commit(std::move(next));
    // Must follow Commit, which has just set the par to 0.
    room_.par = par;
}

// A cell is free when it has a tile, is neither start nor goal and holds no piece other than
// ignorePiece, an index into r.pieces. Passing -1 ignores none.
bool RoomEdit::Free(const rooms::Room& r, Cell c, int ignorePiece) const {
    if (r.TileAt(c) == TileKind::None || c == r.start || c == r.goal) return false;
    int at = r.PieceAt(c);
    return at < 0 || at == ignorePiece;
}

bool RoomEdit::Fits(const rooms::Room& r, const RoomPiece& p, int ignorePiece) const {
    for (Cell c : p.Cells())
        if (!Free(r, c, ignorePiece)) return false;
    return true;
}

// Works on a copy, so an early return leaves the room and its history as they were. An empty
// string means either done or nothing to do; text is the reason for a refusal.
std::string RoomEdit::Apply(EditTool tool, Cell cell) {
    if (!room_.OnBoard(cell)) return "";
    rooms::Room next = room_;
    int at = next.PieceAt(cell);
    bool startOrGoal = cell == next.start || cell == next.goal;
    switch (tool) {
        case EditTool::Floor:
        case EditTool::Flask:
        case EditTool::Raised:
        case EditTool::Plate: {
            TileKind kind = tool == EditTool::Floor ? TileKind::Floor
                            : tool == EditTool::Flask ? TileKind::Bonus
                            : tool == EditTool::Raised ? TileKind::Raised : TileKind::Plate;
            if (next.TileAt(cell) == kind) return "";
            next.SetTile(cell, kind);
            break;
        }
        case EditTool::Hole:
            if (startOrGoal) return "Move the start object or the goal off this tile first.";
            if (next.TileAt(cell) == TileKind::None) return "";
            if (at >= 0) next.pieces.erase(next.pieces.begin() + at);
            next.SetTile(cell, TileKind::None);
            break;
        case EditTool::Start:
        case EditTool::Goal: {
            Cell& where = tool == EditTool::Start ? next.start : next.goal;
            if (where == cell) return "";
            Cell other = tool == EditTool::Start ? next.goal : next.start;
            if (next.TileAt(cell) == TileKind::None || at >= 0 || other == cell) return "There is no free tile there.";
            where = cell;
            break;
        }
        case EditTool::Piece: {
            if (at >= 0 || startOrGoal) return "Something stands there already.";
            if (static_cast<int>(next.pieces.size()) >= kMaxRoomPieces)
                return "A room holds at most " + std::to_string(kMaxRoomPieces) + " pieces.";
            RoomPiece p = MakePiece(pieceKind, cell, kRoomEast);
            bool placed = false;
            // Tries east first, then north, west and south, and keeps the first direction in which
            // every cell of the piece is free.
            for (int d : {kRoomEast, kRoomNorth, kRoomWest, kRoomSouth}) {
                p.dir = d;
                if (Fits(next, p, -1)) {
                    placed = true;
                    break;
                }
            }
            if (!placed) return std::string("No room for the ") + KindInfo(pieceKind).label + " here.";
            // Nothing slides on a raised tile.
            if (next.TileAt(cell) == TileKind::Raised) p.movable = false;
            next.pieces.push_back(p);
            break;
        }
        case EditTool::Turn: {
            if (at < 0) return "Tap a piece to turn it.";
            RoomPiece p = next.pieces[at];
            bool turned = false;
            // The last k comes round to the direction the piece already has, so a fit only there
            // counts as not turned. Fits ignores the piece itself, as it may overlap the cells it
            // covers now.
            for (int k = 1; k <= kRoomDirCount; ++k) {
                p.dir = (next.pieces[at].dir + k) % kRoomDirCount;
                if (Fits(next, p, at)) {
                    turned = k < kRoomDirCount;
                    break;
                }
            }
            if (!turned) return "No room to turn it.";
            next.pieces[at] = p;
            break;
        }
        case EditTool::Slides: {
            if (at < 0) return "Tap a piece to fix it or let it slide.";
            RoomPiece& p = next.pieces[at];
            p.movable = !p.movable;
            if (p.movable) p.gate = false;
            break;
        }
        case EditTool::Sides: {
            if (at < 0) return "Tap a piece to choose where it passes the fire.";
            RoomPiece& p = next.pieces[at];
            if (p.kind == PieceKind::WaterBarrel) return "A water barrel never burns.";
            std::vector<Cell> cells = p.Cells();
            // The parts follow the order of Cells(), so the tapped cell's position there picks the
            // part to change.
            size_t k = std::find(cells.begin(), cells.end(), cell) - cells.begin();
            bool dry = false;
            uint8_t sides = NextSides(p.parts[k], dry);
            p.parts[k] = PartFire{sides, dry};
            break;
        }
        case EditTool::Gate: {
            if (at < 0) return "Tap a piece to make it a gate.";
            RoomPiece& p = next.pieces[at];
            if (!p.gate) {
                // The gate answers to the plate nearest to it (the first of the nearest, row
                // by row from the south).
                int best = -1;
                // Distance is counted in steps along x and z, and the strict comparison keeps the
                // first of equals. For a piece at (2, 2) with plates at (2, 0) and (0, 2), both 2
                // away, row z = 0 is scanned first and (2, 0) wins.
                for (int z = 0; z < next.depth; ++z)
                    for (int x = 0; x < next.width; ++x) {
                        int far = std::abs(x - p.at.x) + std::abs(z - p.at.z);
                        if (next.TileAt({x, z}) == TileKind::Plate && (best < 0 || far < best)) {
                            p.plate = {x, z};
                            best = far;
                        }
                    }
                if (best < 0) return "Lay a plate first: the gate opens while it is pressed.";
                p.gate = true;
                p.movable = false;
                p.gateDir = kRoomEast;
                p.gateDistance = 1;
            } else if (p.gateDir == kRoomSouth) {
                p.gate = false;  // the last way round: no longer a gate
            } else {
                // Repeated taps lead through east, north, west and south, then to no gate. The
                // plate is picked only when the piece becomes a gate, so these turns keep it.
                const int order[] = {kRoomNorth, kRoomWest, kRoomSouth};  // from East on
                p.gateDir = p.gateDir == kRoomEast ? order[0] : p.gateDir == kRoomNorth ? order[1] : order[2];
            }
            break;
        }
        case EditTool::Erase:
            if (at < 0) return "";
            next.pieces.erase(next.pieces.begin() + at);
            break;
    }
    Commit(std::move(next));
    return "";
}

std::string RoomEdit::Resize(int width, int depth) {
    width = std::clamp(width, 2, kMaxRoomSide);
    depth = std::clamp(depth, 2, kMaxRoomSide);
    if (width == room_.width && depth == room_.depth) return "";
    rooms::Room next = room_;
    next.width = width;
    next.depth = depth;
    next.tiles.assign(width * depth, TileKind::Floor);
    // Rows are stored one after another, so the tiles are laid out afresh by the new width: going
    // from 5 wide to 3, cell (1, 2) lands at 2 * 3 + 1 = 7. Cells gained by growing stay floor.
    for (int z = 0; z < std::min(depth, room_.depth); ++z)
        for (int x = 0; x < std::min(width, room_.width); ++x) next.tiles[z * width + x] = room_.TileAt({x, z});
    auto inside = [&](Cell c) { return next.OnBoard(c); };
    next.pieces.clear();
    for (const RoomPiece& p : room_.pieces) {
        std::vector<Cell> cells = p.Cells();
        // A piece is kept only if all its cells remain, and a gate only if its plate does too.
        if (std::all_of(cells.begin(), cells.end(), inside) && (!p.gate || inside(p.plate))) next.pieces.push_back(p);
    }
    auto clampCell = [&](Cell c) { return Cell{std::min(c.x, width - 1), std::min(c.z, depth - 1)}; };
    next.start = clampCell(next.start);
    next.goal = clampCell(next.goal);
    // Shrinking can push both onto one cell: from 5 by 5 to 3 by 3, a start at (3, 4) and a goal
    // at (4, 4) both become (2, 2). The goal then takes the far corner or, as here where the start
    // holds it, (0, 0).
    if (next.goal == next.start) next.goal = next.start == Cell{width - 1, depth - 1} ? Cell{0, 0} : Cell{width - 1, depth - 1};
    // Clamping may put either on a hole or under a piece, so the hole is filled and the piece
    // removed.
    for (Cell c : {next.start, next.goal}) {
        if (next.TileAt(c) == TileKind::None) next.SetTile(c, TileKind::Floor);
        if (int at = next.PieceAt(c); at >= 0) next.pieces.erase(next.pieces.begin() + at);
    }
    Commit(std::move(next));
    return "";
}

}  // namespace ember
