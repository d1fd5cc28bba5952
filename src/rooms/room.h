// A player's room: a board of at most 8x8 tiles, the pieces that stand on it, the start object
// and the goal. The editor edits it, a room code carries it (room_code.h), the scene builder turns
// it into a level scene (room_scene.h) and the proof searches it (room_proof.h). Every way in
// goes through ValidateRoom before anything is built from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/neighbor_direction.h"

namespace ember::rooms {

constexpr int kMaxRoomSide = 8;
constexpr int kMaxRoomPieces = 40;
constexpr int kMaxRoomNameLength = 24;
// The runner plans its path 0.35 s into a run, and the shadow is sure of only one step a frame
// (it may take more when the pieces come in its own order): a room with more burning parts than
// this could hold a chain the runner does not see whole by then, so the editor refuses it.
constexpr int kMaxBurningParts = 18;
constexpr int kMaxGateDistance = 7;
constexpr int kMaxPar = 255;

// The board's own directions (board/neighbor_direction.h), kept as their index, as the solver
// keeps them: East +x, South -z, West -x, North +z.
constexpr int kRoomEast = DirectionIndex(NeighborDirection::East);
constexpr int kRoomSouth = DirectionIndex(NeighborDirection::South);
constexpr int kRoomWest = DirectionIndex(NeighborDirection::West);
constexpr int kRoomNorth = DirectionIndex(NeighborDirection::North);
constexpr int kRoomDirCount = kNeighborDirectionCount;
constexpr uint8_t kAllSides = 0x0F;

enum class TileKind : uint8_t { None = 0, Floor, Bonus, Raised, Plate };
constexpr int kTileKindCount = 5;

enum class PieceKind : uint8_t {
    Stool = 0, Basket, Chair, SideTable, SmallTable, Bench, LongTable, Barrel, HeavyTable, WaterBarrel
};
constexpr int kPieceKindCount = 10;

struct PieceKindInfo {
    const char* key;           // the room's own word for it ("stool")
    const char* templateName;  // "furniture/stool"
    const char* label;         // node names: "<label> <n>"
    int length;                // tiles it covers
    bool movable;              // as the template has it
};
const PieceKindInfo& KindInfo(PieceKind kind);
// By key or by label; false when neither names a kind.
bool FindPieceKind(const std::string& word, PieceKind& out);

struct Cell {
    int x = 0, z = 0;
    bool operator==(const Cell& o) const { return x == o.x && z == o.z; }
    bool operator!=(const Cell& o) const { return !(*this == o); }
};
Cell Step(Cell c, int dir, int n = 1);

// What one part does for the fire: the board directions it passes fire through (bit 1 << dir),
// or nothing at all when it is dry. A water barrel's part ignores both.
struct PartFire {
    uint8_t sides = kAllSides;
    bool dry = false;
    bool operator==(const PartFire& o) const { return sides == o.sides && dry == o.dry; }
};

struct RoomPiece {
    PieceKind kind = PieceKind::Stool;
    Cell at;                 // the tile of part 0
    int dir = kRoomEast;     // the way the parts run from part 0 (and the way a one-tile piece turns)
    bool movable = true;
    std::vector<PartFire> parts;  // one per tile it covers
    // A gate stands aside `gateDistance` tiles towards `gateDir` while its plate is pressed.
    bool gate = false;
    Cell plate;
    int gateDir = kRoomEast;
    int gateDistance = 1;

    // The tiles the parts stand on, part 0 first.
    std::vector<Cell> Cells() const;
};
// A piece of a kind as its template has it: every side burns, moves as the template says.
RoomPiece MakePiece(PieceKind kind, Cell at, int dir = kRoomEast);

struct Room {
    std::string name;
    int width = 4, depth = 4;
    std::vector<TileKind> tiles;  // width * depth, row by row from the south: index z * width + x
    Cell start, goal;
    std::vector<RoomPiece> pieces;  // in the order the scene lists them
    int par = 0;                    // the proof's fewest slides; 0 until proven

    bool OnBoard(Cell c) const { return c.x >= 0 && c.z >= 0 && c.x < width && c.z < depth; }
    TileKind TileAt(Cell c) const;
    void SetTile(Cell c, TileKind kind);
    // The piece with a part on the cell, -1 for none.
    int PieceAt(Cell c) const;
};

// An empty room of that size: every tile floor, start and goal in opposite corners.
Room BlankRoom(int width, int depth);

// The first thing that keeps the room from being played, in the player's words; "" when none.
std::string ValidateRoom(const Room& room);
// Letters, digits, space and '-' only: the code spends six bits on a letter.
bool IsRoomNameChar(char c);

}  // namespace ember::rooms
