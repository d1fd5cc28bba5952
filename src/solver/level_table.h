// The table of the level set in docs/levels.md: size, mechanics, bonuses, fewest slides and the
// arrangements the search explored.
#pragma once

#include <string>
#include <vector>

#include "solver/board_model.h"
#include "solver/search.h"

namespace ember::solve {

struct LevelReport {
    Board board;
    SearchResult result;
};

// The ideas a board uses, in teaching order: "slides", "long pieces", "one-way", ... (raised
// tiles are not one: they only hold fixed pieces).
std::vector<std::string> Mechanics(const Board& board);
std::string LevelTable(const std::vector<LevelReport>& levels);

}  // namespace ember::solve
