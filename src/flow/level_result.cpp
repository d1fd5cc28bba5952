#include "flow/level_result.h"

#include "progress/progress_keys.h"
#include "platform/prefs.h"

namespace ember {

namespace {
// No level takes anywhere near this many slides; larger counts come from a damaged store.
constexpr int kMostSlides = 100000;
}  // namespace

bool LevelResult::BetterThan(const LevelResult& aOther) const {
    if (slides != aOther.slides) return slides < aOther.slides;
    return hints < aOther.hints;
}

bool ReadBestResult(const PreferenceStore& aPrefs, const std::string& aSceneName, LevelResult& aOut) {
    using namespace progress_keys;
    if (!aPrefs.Ints().count(BestSlides(aSceneName))) return false;  // absent, or not a number
    LevelResult r;
    r.slides = aPrefs.GetInt(BestSlides(aSceneName));
    r.hints = aPrefs.GetInt(BestHints(aSceneName));
    r.par = aPrefs.GetInt(BestPar(aSceneName));
    if (r.par < 0 || r.par > kMostSlides) return false;
    // Fewer slides than par is a real win still (par was counted otherwise, or the level has
    // changed since): a best is never given up for a worse one.
    // Only a level won as it opens (par 0) is won without a slide.
    if (r.slides < (r.par > 0 ? 1 : 0) || r.slides > kMostSlides) return false;
    if (r.hints < 0 || r.hints > kMostSlides) return false;
    aOut = r;
    return true;
}

bool RecordResult(PreferenceStore& aPrefs, const std::string& aSceneName, const LevelResult& aResult) {
    using namespace progress_keys;
    LevelResult best;
    if (ReadBestResult(aPrefs, aSceneName, best) && !aResult.BetterThan(best)) return false;
    aPrefs.SetInt(BestSlides(aSceneName), aResult.slides);
    aPrefs.SetInt(BestHints(aSceneName), aResult.hints);
    aPrefs.SetInt(BestPar(aSceneName), aResult.par);
    return true;
}

}  // namespace ember
