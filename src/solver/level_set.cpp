/*
 * Chooses the levels to work on and joins reading with searching or measuring. SolveLevel does its
 * work in one call. Measuring has two steps that share a LevelMeasures: ReadLevelToMeasure fills
 * in the board and header fields, and MeasureBoard, which relies on them, must come after it.
 */
#include "solver/level_set.h"

#include <algorithm>

#include "platform/world.h"
#include "solver/board_reader.h"

namespace ember::solve {

std::vector<std::string> LevelNames(const World& world) {
    const auto& list = world.SceneList();
    auto it = std::find(list.begin(), list.end(), "Tutorial");
    std::vector<std::string> out;
    // Entries before "Tutorial" are dropped along with it. Without one the walk starts at the
    // front.
    for (auto i = it == list.end() ? list.begin() : it + 1; i != list.end(); ++i)
        if (*i != "MainMenu" && *i != "Tutorial") out.push_back(*i);
    return out;
}

bool SolveLevel(World& world, const std::string& level, LevelReport& out, std::string& error,
                const SearchLimits& limits) {
    if (!ReadLevel(world, level, out.board, error)) return false;
    out.result = Search(out.board, limits);
    return true;
}

bool ReadLevelToMeasure(World& world, const std::string& level, const std::string& mapsDir,
                        LevelMeasures& out, std::string& error) {
    out.mapsDir = mapsDir;
    return ReadLevel(world, level, out.board, error) && ReadLevelAbout(mapsDir, level, out.about, error);
}

bool MeasureBoard(LevelMeasures& out, std::string& error, const SearchLimits& limits) {
    out.measures = Measure(out.board, limits);
    // Emptied first, so measuring the same LevelMeasures twice does not list its letters twice.
    out.needsHeld.clear();
    for (char c : out.about.needs) {
        std::vector<int> objects = ObjectsOfLetter(out.board, out.about, c);
        if (objects.empty()) {
            error = out.mapsDir + "/" + out.board.level + ".map: needs: letter " + std::string(1, c) +
                    " names no piece on the board";
            return false;
        }
        // One piece was held still by the measures already; several are held together.
        int par = -2;
        // The -2 means no answer yet. It cannot be -1, which is a result of its own: no solution
        // was found with the piece held.
        for (const HeldStill& h : out.measures.heldStill)
            if (objects.size() == 1 && h.object == objects[0]) par = h.par;
        if (par == -2) {
            SearchLimits within = limits;
            // A map that stopped short also caps this search: with a limit of 1000 arrangements
            // and 200 mapped, it gets 200.
            if (!out.measures.complete) within.maxArrangements = std::min(limits.maxArrangements, out.measures.mapped);
            par = ParHeldStill(out.board, objects, within);
        }
        out.needsHeld.push_back({c, par});
    }
    return true;
}

bool MeasureLevel(World& world, const std::string& level, const std::string& mapsDir,
                  LevelMeasures& out, std::string& error, const SearchLimits& limits) {
    return ReadLevelToMeasure(world, level, mapsDir, out, error) && MeasureBoard(out, error, limits);
}

}  // namespace ember::solve
