// The measures of a level in words: a few lines for one level (emberpath-solve --measures) and
// the measures table of docs/levels.md. Figures from a map that stopped short say so ("at
// least", "within N arrangements").
#pragma once

#include <string>
#include <vector>

#include "solver/level_about.h"
#include "solver/measures.h"

namespace ember::solve {

struct LevelMeasures {
    Board board;
    std::string mapsDir;  // where its map was looked for, for messages
    LevelAbout about;
    Measures measures;
    // The par with each of the map's `needs:` letters held still (all its pieces), -1 no win.
    std::vector<std::pair<char, int>> needsHeld;
};

// A letter the level needs must, held still, make it unwinnable or at least this much dearer.
constexpr int kNeededSlides = 3;
bool Needed(const Measures& m, int parHeldStill);

std::string MeasuresText(const LevelMeasures& level);
std::string MeasuresTable(const std::vector<LevelMeasures>& levels);
// The object's node name without its parents ("Stool 2"), with its map letter when known.
std::string ObjectLabel(const Board& board, const LevelAbout& about, int object);

}  // namespace ember::solve
