// A level's three goals as the player has met them: won, won within par, every flask taken;
// with the best slide count for "best 5 · par 3". Read from the preference store and the scene.
#pragma once

#include <string>

namespace ember {

class World;

struct LevelGoals {
    bool won = false;
    bool withinPar = false;
    int flasks = 0;       // bonus tiles in the level
    int flasksTaken = 0;  // at most `flasks`
    int best = 0;         // fewest slides of a win; 0 before the first
    int par = 0;          // 0: the level has none
    bool AllFlasks() const { return flasks > 0 && flasksTaken >= flasks; }
};

LevelGoals ReadLevelGoals(World& aWorld, const std::string& aSceneName);

// "best 5 · par 3", "par 3" before a win, "best 5" without a par; empty with neither.
std::string BestAndParText(int aBest, int aPar);

}  // namespace ember
