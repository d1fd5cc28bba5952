/*
 * Joins what the scene says about a level with what the store says about the player. The scene
 * comes first for flasks and par, and stored values fill in where it has none.
 */
#include "flow/level_goals.h"

#include <algorithm>

#include "flow/level_facts.h"
#include "flow/level_result.h"
#include "progress/progress_keys.h"
#include "platform/prefs.h"
#include "platform/world.h"

namespace ember {

LevelGoals ReadLevelGoals(World& aWorld, const std::string& aSceneName) {
    const PreferenceStore& prefs = aWorld.Prefs();
    LevelGoals goals;
    LevelFacts facts = ReadLevelFacts(aWorld.Content(), aSceneName);
    // The count the level stored at its start stands in when its scene cannot be read.
    int flasks = facts.bonusTiles >= 0 ? facts.bonusTiles
                                       : progress_keys::ReadBonusTileCount(prefs, aSceneName);
    goals.flasks = std::clamp(flasks, 0, progress_keys::kMaxBonusTiles);
    goals.won = prefs.GetInt(aSceneName) == 1;
    // Needs goals.flasks clamped first, as it is the upper bound: a stored 5 in a level of 3
    // flasks reads as 3.
    goals.flasksTaken = std::clamp(prefs.GetInt(aSceneName + "bonus"), 0, goals.flasks);
    goals.par = facts.par;
    LevelResult best;
    if (ReadBestResult(prefs, aSceneName, best)) {
        goals.best = best.slides;
        // Judged against the par saved with that run, not the scene's.
        goals.withinPar = best.WithinPar();
        if (goals.par == 0) goals.par = best.par;
    }
    return goals;
}

std::string BestAndParText(int aBest, int aPar) {
    std::string best = aBest > 0 ? "best " + std::to_string(aBest) : "";
    std::string par = aPar > 0 ? "par " + std::to_string(aPar) : "";
    if (!best.empty() && !par.empty()) return best + " \xC2\xB7 " + par;
    // At most one of the two has text here, so no separator is needed.
    return best + par;
}

}  // namespace ember
