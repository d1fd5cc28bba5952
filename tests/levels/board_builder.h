// Solver boards made in code for tests: a board picture with pieces stood on it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "solver/board_model.h"
#include "support/board_picture.h"

namespace ember::testing {

// A board drawn as a picture (support/board_picture.h): '*' a bonus tile, 'p' a plate. Objects are
// added with Piece().
struct BoardBuilder {
    using Board = solve::Board;
    using BoardTile = solve::BoardTile;
    using BoardObject = solve::BoardObject;
    using BoardPart = solve::BoardPart;
    Board b;
    // Tiles keep the order PictureCells gives them, and that position is the index which
    // neighbours and parts refer to.
    explicit BoardBuilder(std::vector<std::string> rows) {
        b.level = "Test";
        for (const PictureCell& cell : PictureCells(rows)) {
            BoardTile t;
            t.x = cell.x;
            t.z = cell.z;
            t.name = TileName(t.x, t.z);
            t.isBonus = cell.c == '*';
            t.isPlate = cell.c == 'p';
            b.tiles.push_back(t);
        }
        // Neighbours need a second pass: At() searches b.tiles, so a tile not yet added would come
        // back as -1 and look like an edge.
        for (auto& t : b.tiles)
            for (int d = 0; d < solve::kDirCount; ++d) {
                // East is +x and north is +z, so the north neighbour of tile (2, 1) is looked up
                // at (2, 2).
                int dx = d == solve::kEast ? 1 : d == solve::kWest ? -1 : 0;
                int dz = d == solve::kNorth ? 1 : d == solve::kSouth ? -1 : 0;
                t.neighbor[d] = At(t.x + dx, t.z + dz);
            }
    }
    // Index into b.tiles of the tile at (x, z), or -1 where the board has none.
    int At(int x, int z) const {
        for (size_t i = 0; i < b.tiles.size(); ++i)
            if (b.tiles[i].x == x && b.tiles[i].z == z) return static_cast<int>(i);
        return -1;
    }
    // A piece over the given tiles; `burns` lists its open sides ("NSEW"), empty for none.
    int Piece(const std::string& name, std::vector<std::pair<int, int>> cells, bool movable,
              const std::string& burns = "NSEW", bool burnable = true) {
        BoardObject o;
        o.name = name;
        o.movable = movable;
        for (auto [x, z] : cells) {
            BoardPart p;
            // A cell with no tile under it gets -1 here, so pass cells that the picture draws.
            p.tile = At(x, z);
            p.hasBurnable = burnable;
            p.isBurnable = burnable;
            // The sides are set whatever `burnable` says: a piece made with burnable false and the
            // default `burns` still has all four open.
            p.burns[solve::kNorth] = burns.find('N') != std::string::npos;
            p.burns[solve::kSouth] = burns.find('S') != std::string::npos;
            p.burns[solve::kEast] = burns.find('E') != std::string::npos;
            p.burns[solve::kWest] = burns.find('W') != std::string::npos;
            o.parts.push_back(p);
        }
        b.objects.push_back(o);
        // The index stays valid as further pieces are added, since they are only appended.
        return static_cast<int>(b.objects.size()) - 1;
    }
    int Start(int x, int z) {
        int i = Piece("Start", {{x, z}}, false, "", false);
        // Piece() has already stored its copy, so the flag is set on the board's object; its
        // single cell makes parts[0] the whole piece.
        b.objects[i].parts[0].isStart = true;
        return i;
    }
    int Goal(int x, int z) {
        int i = Piece("Goal", {{x, z}}, false, "", false);
        b.objects[i].parts[0].isGoal = true;
        return i;
    }
    // By default the part is burnable yet has no open side, because `burns` is passed empty.
    int Barrel(int x, int z, bool movable, bool burnable = true) {
        int i = Piece("Barrel", {{x, z}}, movable, "", burnable);
        b.objects[i].parts[0].isWaterBarrel = true;
        return i;
    }
};

}  // namespace ember::testing
