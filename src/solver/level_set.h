// The levels of the scene list and solving one of them end to end.
#pragma once

#include <string>
#include <vector>

#include "solver/level_table.h"

namespace ember {
class World;
}

namespace ember::solve {

// The scene list's entries after "Tutorial" (all but "MainMenu" when there is no tutorial).
std::vector<std::string> LevelNames(const World& world);
// Reads the level's board and searches it.
bool SolveLevel(World& world, const std::string& level, LevelReport& out, std::string& error);

}  // namespace ember::solve
