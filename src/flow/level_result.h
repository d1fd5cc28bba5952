// A level's best result in the preference store: the fewest slides of a won run, the hints that
// run used and the par it was measured against. Values a store cannot have been given by the
// game (negative or absurd counts, a text) read as no result; a best under par is kept.
#pragma once

#include <string>

namespace ember {

class PreferenceStore;

struct LevelResult {
    int slides = 0;
    int hints = 0;
    int par = 0;  // 0: the level has no par

    bool WithinPar() const { return par > 0 && slides <= par; }
    // Fewer slides wins; on a tie fewer hints.
    bool BetterThan(const LevelResult& aOther) const;
};

// False when the level has no best result yet, or the stored one is damaged.
bool ReadBestResult(const PreferenceStore& aPrefs, const std::string& aSceneName, LevelResult& aOut);
// Keeps aResult when it beats the stored best (or that one is absent or damaged); true if kept.
bool RecordResult(PreferenceStore& aPrefs, const std::string& aSceneName, const LevelResult& aResult);

}  // namespace ember
