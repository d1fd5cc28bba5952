// What a level says about itself: the header fields of its map in tools/levelgen/maps/
// (chapter, idea, needs, retakes) and which board objects its legend letters name. A hand-made
// level without a map declares the same fields in <Level>.about beside the maps.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "solver/board_model.h"

namespace ember::solve {

struct LevelAbout {
    bool found = false;  // a map or an .about file was read
    std::string chapter;
    std::string idea;
    std::string needs;  // legend letters of the pieces and gates the level cannot do without
    int retakes = 0;    // pieces taken up again in every fewest-slide solution, at least
    // Each legend letter's cells on the board (lattice x, z), from the map's pieces grid.
    std::map<char, std::vector<std::pair<int, int>>> cells;
};

// Reads <mapsDir>/<level>.map, or else <mapsDir>/<level>.about; a level with neither gives
// found = false and true. False with an error naming the file and field on a bad field.
bool ReadLevelAbout(const std::string& mapsDir, const std::string& level, LevelAbout& out,
                    std::string& error);

// A map line without its leading and trailing spaces, tabs and carriage return: how every reader
// of the map format trims.
std::string TrimMapText(const std::string& s);

// The objects standing on a letter's cells.
std::vector<int> ObjectsOfLetter(const Board& board, const LevelAbout& about, char letter);
// The letter of the object (by where its parts start), 0 when the map names none.
char LetterOf(const Board& board, const LevelAbout& about, int object);

}  // namespace ember::solve
