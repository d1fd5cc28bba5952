// A level's board as the solver sees it: tiles with their neighbours, the grid objects with their
// parts, and what each part does for the fire. Read once from the live scene (board_reader.h);
// the search never touches the world again.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/neighbor_direction.h"

namespace ember::solve {

// The board's own directions (board/neighbor_direction.h), kept as the index of a tile's
// neighbour array: East +x, South -z, West -x, North +z.
constexpr int kEast = DirectionIndex(NeighborDirection::East);
constexpr int kSouth = DirectionIndex(NeighborDirection::South);
constexpr int kWest = DirectionIndex(NeighborDirection::West);
constexpr int kNorth = DirectionIndex(NeighborDirection::North);
constexpr int kDirCount = kNeighborDirectionCount;
inline const char* DirName(int dir) { return NeighborDirectionName(DirectionAt(dir)); }
inline int InvertDir(int dir) { return DirectionIndex(OppositeDirection(DirectionAt(dir))); }

// A collider as an axis-aligned box, relative to the lattice point and height of the tile it
// stands on (so that it moves with its piece).
struct Box {
    bool set = false;
    float lo[3] = {0, 0, 0};
    float hi[3] = {0, 0, 0};
};

struct BoardTile {
    std::string name;  // node path, for messages
    int x = 0, z = 0;  // lattice point (truncated world position)
    float y = 0;       // height of the tile's node
    std::array<int, kDirCount> neighbor{-1, -1, -1, -1};  // tile index per direction, -1 none
    bool isBonus = false;
    bool isPlate = false;
    Box box;  // the tile's own collider
};

struct BoardPart {
    std::string name;  // node path
    int tile = -1;     // tile at level start; -1 when the part found none
    bool hasBurnable = false;
    bool isBurnable = false;  // reached by fire and shadow (myIsBurnable as the level sets it)
    bool isWaterBarrel = false;
    std::array<bool, kDirCount> burns{};  // burn directions, by board direction
    float waitBeforeBurn = 1;             // seconds of game time
    bool isStart = false;
    bool isGoal = false;
    Box box;  // the part's collider: what a press on the screen hits
};

struct BoardObject {
    std::string name;      // node path: what an input script aims at
    bool movable = false;  // the player may slide it
    std::vector<BoardPart> parts;
    // A gate follows its plate: away (gateDistance tiles towards gateDir) while the plate tile
    // holds something and the way is free, home otherwise.
    bool isGate = false;
    int gatePlateTile = -1;
    int gateDir = kEast;
    int gateDistance = 1;
    std::vector<int> gateHomeTiles;
};

struct Board {
    std::string level;
    std::vector<BoardTile> tiles;
    std::vector<BoardObject> objects;
    // Seconds of game time from the level's load until the player may slide (the intro tour).
    float introSeconds = 0;
    // The touch control may pan the camera (its bounds are not zero).
    bool cameraPans = false;
    float panBounds[2] = {0, 0};  // half extents of the pan area on x and z
    // Where the camera rests once the intro tour is over: presses are rays from it.
    bool hasCamera = false;
    float camera[3] = {0, 0, 0};
    // The in-game start button, when the level's UI has one (empty otherwise).
    std::string startButton;

    int width() const;   // extent of the lattice on x
    int depth() const;   // extent on z
    int BonusCount() const;
};

}  // namespace ember::solve
