#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "progress/progress_keys.h"
#include "platform/node.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "support/files.h"

using namespace ember;

TEST(ProgressKeys, PerLevelKeysAreBuiltFromTheSceneName) {
    using namespace progress_keys;
    EXPECT_EQ(CompletionMark("Level01_4x4Easy"), "Level01_4x4Easy");
    EXPECT_EQ(BonusTotal("Level01_4x4Easy"), "Level01_4x4Easybonus");
    EXPECT_EQ(BonusTileCount("Level01_4x4Easy"), "Level01_4x4Easynumberofbonuses");
    Node board("Board");
    Node* tile = board.AddChild("Tile 2 3");
    // Two tiles of one level get two marks, and the mark names the tile.
    std::string mark = BonusTileMark(*tile, "Level01_4x4Easy");
    EXPECT_NE(mark.find("Tile 2 3"), std::string::npos);
    EXPECT_EQ(mark.substr(mark.size() - 15), "Level01_4x4Easy");
    EXPECT_NE(mark, BonusTileMark(*board.AddChild("Tile 2 4"), "Level01_4x4Easy"));
}

// The reset forgets progress and keeps the settings as stored; an absent one stays absent (on
// for music and sound effects, off for left-handed).
TEST(ProgressKeys, ResetKeepsTheSettingsAndPointsAtTheTutorial) {
    struct Case {
        std::optional<int> music, leftHanded, effects, vibration, renderScale;
    };
    const Case cases[] = {
        {std::nullopt, 1, std::nullopt, std::nullopt, 75},
        {1, std::nullopt, 0, 0, std::nullopt},
        {0, 1, 1, 1, 50},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        PreferenceStore prefs;
        std::map<std::string, int32_t> wantInts{{"HasPlayedTutorial", 0}};
        auto setting = [&](const char* key, std::optional<int> v) {
            if (!v) return;
            prefs.SetInt(key, *v);
            wantInts[key] = *v;
        };
        setting("SettingsMusic", c.music);
        setting("SettingsLeftHanded", c.leftHanded);
        setting("SettingsSoundEffects", c.effects);
        setting("SettingsVibration", c.vibration);
        setting("SettingsRenderScale", c.renderScale);
        prefs.SetInt("Level01_4x4Easy", 1);
        prefs.SetInt("Level01_4x4Easybonus", 4);
        prefs.SetInt("Level01_4x4Easynumberofbonuses", 2);
        prefs.SetInt("HasPlayedTutorial", 1);
        prefs.SetString("LastLevel", "Level01_4x4Easy");
        ResetProgress(prefs);
        EXPECT_EQ(prefs.Ints(), wantInts);
        EXPECT_EQ(prefs.Strings(), (std::map<std::string, std::string>{{"LastLevel", "Tutorial"}}));
    }
}

// Play goes on with the stored level or the tutorial; a menu stored there (the main menu, My
// rooms) or a name the list does not hold is passed over like any non-level.
TEST(ProgressKeys, PlayContinuesOnlyWithALevelOrTheTutorial) {
    const std::vector<std::string> scenes = {"MainMenu", "Tutorial", "Rooms", "Level01_4x4Easy"};
    const std::tuple<const char*, int, const char*> cases[] = {
        {"Level01_4x4Easy", 1, "Level01_4x4Easy"}, {"Tutorial", 1, "Tutorial"},
        {"Rooms", 1, "Level01_4x4Easy"},           {"Rooms", 0, "Tutorial"},
        {"MainMenu", 1, "Level01_4x4Easy"},        {"Room_3", 1, "Level01_4x4Easy"},
    };
    for (auto [last, tutorialPlayed, want] : cases) {
        PreferenceStore prefs;
        prefs.SetString("LastLevel", last);
        prefs.SetInt("HasPlayedTutorial", tutorialPlayed);
        std::string why;
        EXPECT_EQ(SceneToContinue(prefs, scenes, why), want) << last;
    }
}

// Two copies on one file (two tabs, two desktop copies) that both changed a key since they last
// agreed: a best keeps the better, a bonus total adds both copies' wins, a mark keeps the larger.
TEST(ProgressKeys, TwoCopiesThatChangedOneKeyKeepTheBetterOrBoth) {
    const std::string file = testing_support::TempDir("merge-rules") + "/prefs.json";
    ErrorLog log;
    log.SetQuiet(true);
    PreferenceStore first, second;
    {
        PreferenceStore start;
        start.Open(file, log);
        start.SetInt("Level01_4x4Easybonus", 1);
        start.SetInt("Level01_4x4Easybestslides", 6);
        start.SaveIfChanged(log);
    }
    for (PreferenceStore* s : {&first, &second}) {
        s->SetMergeRule(progress_keys::MergeRuleOf);
        s->Open(file, log);
    }
    first.SetInt("Level01_4x4Easybestslides", 3);
    first.SetInt("Level01_4x4Easybonus", 3);  // two flasks more
    first.SetInt("Level01_4x4Easy", 1);
    second.SetInt("Level01_4x4Easybestslides", 5);
    second.SetInt("Level01_4x4Easybonus", 2);  // one more
    second.SetInt("Level01_4x4Easy", 1);
    first.SaveIfChanged(log);
    second.SaveIfChanged(log);
    PreferenceStore after;
    after.Open(file, log);
    EXPECT_EQ(after.GetInt("Level01_4x4Easybestslides"), 3);
    EXPECT_EQ(after.GetInt("Level01_4x4Easybonus"), 4);
    EXPECT_EQ(after.GetInt("Level01_4x4Easy"), 1);
    EXPECT_TRUE(log.Lines().empty());
}
