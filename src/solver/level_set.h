// The levels of the scene list and solving one of them end to end.
#pragma once

#include <string>
#include <vector>

#include "solver/level_table.h"
#include "solver/measures_report.h"

namespace ember {
class World;
}

namespace ember::solve {

// The scene list's entries after "Tutorial" (all but "MainMenu" when there is no tutorial).
std::vector<std::string> LevelNames(const World& world);
// Reads the level's board and searches it.
bool SolveLevel(World& world, const std::string& level, LevelReport& out, std::string& error,
                const SearchLimits& limits = {});
// Reads the level's board and its map's header fields (level_about.h, from mapsDir) and
// measures it with the par's limits. In two steps, the second needs no world: levels can be
// measured side by side.
bool ReadLevelToMeasure(World& world, const std::string& level, const std::string& mapsDir,
                        LevelMeasures& out, std::string& error);
bool MeasureBoard(LevelMeasures& out, std::string& error, const SearchLimits& limits = {});
bool MeasureLevel(World& world, const std::string& level, const std::string& mapsDir,
                  LevelMeasures& out, std::string& error, const SearchLimits& limits = {});

}  // namespace ember::solve
