#include "solver/level_set.h"

#include <algorithm>

#include "platform/world.h"
#include "solver/board_reader.h"

namespace ember::solve {

std::vector<std::string> LevelNames(const World& world) {
    const auto& list = world.SceneList();
    auto it = std::find(list.begin(), list.end(), "Tutorial");
    std::vector<std::string> out;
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

bool MeasureLevel(World& world, const std::string& level, const std::string& mapsDir,
                  LevelMeasures& out, std::string& error, const SearchLimits& limits) {
    if (!ReadLevel(world, level, out.board, error)) return false;
    if (!ReadLevelAbout(mapsDir, level, out.about, error)) return false;
    out.measures = Measure(out.board, limits);
    out.needsHeld.clear();
    for (char c : out.about.needs) {
        std::vector<int> objects = ObjectsOfLetter(out.board, out.about, c);
        if (objects.empty()) {
            error = mapsDir + "/" + level + ".map: needs: letter " + std::string(1, c) +
                    " names no piece on the board";
            return false;
        }
        out.needsHeld.push_back({c, ParHeldStill(out.board, objects, limits)});
    }
    return true;
}

}  // namespace ember::solve
