// The best result kept per level: a better run replaces it, a worse one does not, and a value the
// game could not have written (a damaged file) is ignored rather than trusted.
#include <gtest/gtest.h>

#include <string>

#include "flow/level_result.h"
#include "progress/progress_keys.h"
#include "platform/prefs.h"

using namespace ember;

namespace {
const std::string kLevel = "Level05_RoundTheTable";
}

TEST(LevelResult, ABetterRunReplacesTheBestAndAWorseOneDoesNot) {
    PreferenceStore prefs;
    LevelResult best;
    EXPECT_FALSE(ReadBestResult(prefs, kLevel, best));
    EXPECT_TRUE(RecordResult(prefs, kLevel, {7, 2, 3}));
    EXPECT_FALSE(RecordResult(prefs, kLevel, {8, 0, 3}));  // more slides
    EXPECT_FALSE(RecordResult(prefs, kLevel, {7, 3, 3}));  // as many slides, more hints
    EXPECT_TRUE(RecordResult(prefs, kLevel, {7, 1, 3}));
    ASSERT_TRUE(ReadBestResult(prefs, kLevel, best));
    EXPECT_EQ(best.slides, 7);
    EXPECT_EQ(best.hints, 1);
    EXPECT_FALSE(best.WithinPar());
    EXPECT_TRUE(RecordResult(prefs, kLevel, {3, 0, 3}));
    ASSERT_TRUE(ReadBestResult(prefs, kLevel, best));
    EXPECT_TRUE(best.WithinPar());
    // A best under par (par counted by another rule, or the level changed) is no damage: a
    // worse win never replaces it.
    prefs.SetInt(progress_keys::BestSlides(kLevel), 2);
    EXPECT_FALSE(RecordResult(prefs, kLevel, {3, 0, 3}));
    ASSERT_TRUE(ReadBestResult(prefs, kLevel, best));
    EXPECT_EQ(best.slides, 2);
    // The existing keys keep their meaning: nothing else is written.
    EXPECT_FALSE(prefs.HasKey(progress_keys::CompletionMark(kLevel)));
    EXPECT_FALSE(prefs.HasKey(progress_keys::BonusTotal(kLevel)));
}

TEST(LevelResult, DamagedValuesAreIgnoredAndThenReplaced) {
    struct Case {
        const char* what;
        int slides, hints, par;
        bool asString;
    } cases[] = {
        {"negative slides", -4, 0, 0, false},
        {"no slide for a level with par", 0, 0, 3, false},
        {"negative hints", 5, -1, 3, false},
        {"negative par", 5, 0, -3, false},
        {"absurd slides", 2000000000, 0, 3, false},
        {"slides stored as text", 0, 0, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreferenceStore prefs;
        using namespace progress_keys;
        if (c.asString) prefs.SetString(BestSlides(kLevel), "seven");
        else prefs.SetInt(BestSlides(kLevel), c.slides);
        prefs.SetInt(BestHints(kLevel), c.hints);
        prefs.SetInt(BestPar(kLevel), c.par);
        LevelResult best;
        EXPECT_FALSE(ReadBestResult(prefs, kLevel, best));
        // The next win is kept whatever the damaged value claimed.
        EXPECT_TRUE(RecordResult(prefs, kLevel, {9, 1, 3}));
        ASSERT_TRUE(ReadBestResult(prefs, kLevel, best));
        EXPECT_EQ(best.slides, 9);
    }
}
