/*
 * Turns the rename list into entries and applies them to a player's store. Results are copied
 * level by level in a first pass, and the last level played is renamed in a second. Integer values
 * are written only where they differ, which is how the caller learns whether anything changed.
 */
#include "flow/level_renames.h"

#include <sstream>

#include "progress/progress_keys.h"
#include "platform/prefs.h"

namespace ember {

bool ParseLevelRenames(const std::string& text, const std::string& file,
                       std::vector<LevelRename>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Cut before the words are read, so a comment may also follow a rename on its line.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        LevelRename r;
        std::string mark, extra;
        if (!(words >> r.from)) continue;  // blank or a comment
        // "A B" and "A B same" pass; "A", "A A", "A B other" and "A B same more" are refused.
        if (!(words >> r.to) || r.from == r.to || ((words >> mark) && mark != "same") ||
            (words >> extra)) {
            error = file + ":" + std::to_string(number) +
                    ": a line is OLD_NAME NEW_NAME, then `same` where the board is unchanged";
            // Entries read before the bad line remain in `out`.
            return false;
        }
        r.sameBoard = mark == "same";
        out.push_back(r);
    }
    return true;
}

namespace {

// A missing key is written even when the value is 0, so that the key exists afterwards.
bool SetIfDifferent(PreferenceStore& prefs, const std::string& key, int32_t value) {
    if (prefs.HasKey(key) && prefs.GetInt(key) == value) return false;
    prefs.SetInt(key, value);
    return true;
}

}  // namespace

bool CarryOverRenamedLevels(PreferenceStore& aPrefs, const std::vector<LevelRename>& aRenames) {
    using namespace progress_keys;
    bool changed = false;
    // List order matters: with A to B above B to C, a win on A reaches C in one go.
    for (const LevelRename& r : aRenames) {
        if (aPrefs.GetInt(CompletionMark(r.from)) == 1 && aPrefs.GetInt(CompletionMark(r.to)) != 1)
            changed |= SetIfDifferent(aPrefs, CompletionMark(r.to), 1);
        if (!r.sameBoard) continue;
        // The larger total is kept, so several old names sharing one new name cannot lower it.
        if (aPrefs.GetInt(BonusTotal(r.from)) > aPrefs.GetInt(BonusTotal(r.to)))
            changed |= SetIfDifferent(aPrefs, BonusTotal(r.to), aPrefs.GetInt(BonusTotal(r.from)));
        if (aPrefs.HasKey(BonusTileCount(r.from)) && !aPrefs.HasKey(BonusTileCount(r.to)))
            changed |= SetIfDifferent(aPrefs, BonusTileCount(r.to), aPrefs.GetInt(BonusTileCount(r.from)));
        // The best run moves whole (slides, hints and the par it was won against) when it is
        // better than the new name's own, or the new name has none.
        int32_t oldBest = aPrefs.GetInt(BestSlides(r.from));
        int32_t newBest = aPrefs.GetInt(BestSlides(r.to));
        // An old best of 5 replaces a 7, but not another 5.
        if (oldBest > 0 && (newBest <= 0 || oldBest < newBest)) {
            changed |= SetIfDifferent(aPrefs, BestSlides(r.to), oldBest);
            changed |= SetIfDifferent(aPrefs, BestHints(r.to), aPrefs.GetInt(BestHints(r.from)));
            changed |= SetIfDifferent(aPrefs, BestPar(r.to), aPrefs.GetInt(BestPar(r.from)));
        }
    }
    // Applies to reworked boards as well, since only the name is followed here.
    for (const LevelRename& r : aRenames) {
        if (aPrefs.GetString(kLastLevel) != r.from) continue;
        aPrefs.SetString(kLastLevel, r.to);
        changed = true;
    }
    return changed;
}

}  // namespace ember
