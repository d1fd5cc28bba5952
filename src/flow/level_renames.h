// Levels renamed, renumbered or reworked since a player's progress was saved: the player's wins
// (and, where the board is the same, the flasks and best result) move to the level's new name
// when the game starts. content/level_renames.list holds one line a level:
//     OLD_NAME NEW_NAME [same]
// `same`: the board did not change, so every result moves; without it (a reworked or dropped
// level, mapped to the new level of the nearest idea) only the win does. Several old names may
// map to one new name. Old keys stay in the store (carrying over again changes nothing).
#pragma once

#include <string>
#include <vector>

namespace ember {

class PreferenceStore;

inline constexpr const char* kLevelRenamesFile = "level_renames.list";

struct LevelRename {
    std::string from;
    std::string to;
    bool sameBoard = false;
};

// Reads the list; false with `error` naming the file and line of the first bad one.
bool ParseLevelRenames(const std::string& text, const std::string& file,
                       std::vector<LevelRename>& out, std::string& error);

// Moves saved progress from the old names to the new; true when anything changed.
bool CarryOverRenamedLevels(PreferenceStore& aPrefs, const std::vector<LevelRename>& aRenames);

}  // namespace ember
