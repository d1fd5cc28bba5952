// A level map in levelgen's text format (tools/levelgen/levelgen.py), read, written and turned
// straight into the solver's board, with no scene in between: the generator judges thousands of
// boards a second this way.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "solver/board_model.h"

namespace ember::candidates {

struct LegendEntry {
    char letter = 0;
    std::string kind;     // stool, bench, water, ...
    std::string move;     // slide | fixed | gate
    std::string sides;    // burn directions from "NSEW"; empty for none
    bool dry = false;
    float wait = 1;       // burn delay in seconds
    bool hasWait = false; // written as wait= (else the template's default)
    char plate = 0;       // gate: the plate's digit
    char gateDir = 'E';
    int gateDist = 1;
};

struct LevelMap {
    std::vector<std::string> comment;  // lines of the `#` comment at the top, without "# "
    std::string name;
    std::vector<std::pair<std::string, std::string>> header;  // other one-line fields, in order
    std::vector<std::string> tiles;   // north row first
    std::vector<std::string> pieces;  // the same grid
    std::vector<LegendEntry> legend;

    int Width() const;
    int Depth() const { return static_cast<int>(tiles.size()); }
    char TileAt(int col, int row) const;   // ' ' off the board
    char PieceAt(int col, int row) const;  // '.' for nothing
    const LegendEntry* Find(char letter) const;
    std::string Header(const std::string& key) const;
};

// Tiles each piece kind covers; 0 for an unknown kind.
int KindLength(const std::string& kind);

bool ParseMap(const std::string& text, LevelMap& out, std::string& error);
std::string WriteMap(const LevelMap& map);

// The board levelgen's scene gives the solver, with object names like "Furniture/<letter>". False
// with a message when a piece does not fit its kind or stands off the board.
bool BuildBoard(const LevelMap& map, solve::Board& out, std::string& error);

// The board letter of each object BuildBoard made (0 for the start object and the goal).
std::vector<char> ObjectLetters(const solve::Board& board);

}  // namespace ember::candidates
