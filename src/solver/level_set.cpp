/*
 * Filters the scene list down to its levels, and solves one by reading its board from the world
 * and then searching that copy.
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
    for (auto i = it == list.end() ? list.begin() : it + 1; i != list.end(); ++i)
        if (*i != "MainMenu" && *i != "Tutorial") out.push_back(*i);
    return out;
}

bool SolveLevel(World& world, const std::string& level, LevelReport& out, std::string& error) {
    // A failed read returns before the search, so out.result keeps whatever it held.
    if (!ReadLevel(world, level, out.board, error)) return false;
    out.result = Search(out.board);
    return true;
}

}  // namespace ember::solve
