#include <gtest/gtest.h>

#include <set>

#include "flow/level_renames.h"
#include "progress/progress_keys.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/world.h"
#include "support/files.h"

using namespace ember;
using namespace progress_keys;

using ember::testing_support::Slurp;

TEST(LevelRenames, ListLinesAreReadOrRefusedWithTheirPlace) {
    std::vector<LevelRename> got;
    std::string error;
    ASSERT_TRUE(ParseLevelRenames("# a comment\n\nLevel09_Flasks Level41_TwoFlasks same\n"
                                  "Level11_RaisedHearth Level08_Hearth   # reworked\n",
                                  "renames", got, error)) << error;
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[0].sameBoard);
    EXPECT_EQ(got[1].to, "Level08_Hearth");
    EXPECT_FALSE(got[1].sameBoard);
    for (const char* bad : {"Level09_Flasks\n", "A A\n", "A B maybe\n", "A B same more\n"}) {
        std::vector<LevelRename> out;
        error.clear();
        EXPECT_FALSE(ParseLevelRenames(std::string("# ok\n") + bad, "renames", out, error)) << bad;
        EXPECT_NE(error.find("renames:2:"), std::string::npos) << error;
    }
}

// A file saved by the game of sixteen levels: a same-board rename moves every result; a
// reworked level only its win; a better best already under the new name stays; "LastLevel"
// follows; running it twice changes nothing more.
TEST(LevelRenames, ProgressSavedUnderTheOldNamesCarriesOver) {
    PreferenceStore prefs;
    std::string error;
    ASSERT_TRUE(PreferenceStore::Parse(
        Slurp(std::string(EMBERPATH_SOURCE_DIR) + "/tests/flow/fixtures/progress_of_the_sixteen_levels.json"),
        prefs, error)) << error;
    prefs.SetInt(BestSlides("New16"), 20);  // the player has already done better under the new name
    prefs.SetInt(CompletionMark("New16"), 1);
    std::vector<LevelRename> renames = {
        {"Level09_Flasks", "New09", true},
        {"Level13_TheGallery", "New13", false},
        {"Level16_TheLongWayRound", "New16", true},
        {"Level02_FirstSlide", "New02", true},
        {"Level03_TwoStools", "New02", false},  // never won: takes nothing
    };
    EXPECT_TRUE(CarryOverRenamedLevels(prefs, renames));
    EXPECT_EQ(prefs.GetInt(CompletionMark("New09")), 1);
    EXPECT_EQ(prefs.GetInt(BonusTotal("New09")), 2);
    EXPECT_EQ(prefs.GetInt(BonusTileCount("New09")), 2);
    EXPECT_EQ(prefs.GetInt(BestSlides("New09")), 12);
    EXPECT_EQ(prefs.GetInt(BestPar("New09")), 4);
    EXPECT_EQ(prefs.GetInt(CompletionMark("New13")), 1);
    EXPECT_FALSE(prefs.HasKey(BonusTotal("New13")));
    EXPECT_FALSE(prefs.HasKey(BestSlides("New13")));
    EXPECT_EQ(prefs.GetInt(BestSlides("New16")), 20);
    EXPECT_EQ(prefs.GetInt(CompletionMark("New02")), 1);
    EXPECT_EQ(prefs.GetString(kLastLevel), "New13");
    EXPECT_FALSE(CarryOverRenamedLevels(prefs, renames));
}

// The shipped list: it reads, every new name is a level of the scene list, and every level of
// the sixteen that the scene list no longer holds is carried somewhere, so no win is lost.
TEST(LevelRenames, TheShippedListCarriesEveryLevelThatLeftTheSceneList) {
    World world(EMBERPATH_CONTENT_DIR);
    std::string error;
    std::vector<LevelRename> renames;
    ASSERT_TRUE(ParseLevelRenames(Slurp(std::string(EMBERPATH_CONTENT_DIR) + "/" + kLevelRenamesFile),
                                  kLevelRenamesFile, renames, error)) << error;
    std::set<std::string> scenes(world.SceneList().begin(), world.SceneList().end());
    std::set<std::string> carried;
    for (const LevelRename& r : renames) {
        EXPECT_TRUE(scenes.count(r.to)) << r.from << " goes to " << r.to << ", not in the scene list";
        carried.insert(r.from);
    }
    PreferenceStore saved;
    ASSERT_TRUE(PreferenceStore::Parse(
        Slurp(std::string(EMBERPATH_SOURCE_DIR) + "/tests/flow/fixtures/progress_of_the_sixteen_levels.json"),
        saved, error)) << error;
    const char* sixteen[] = {"Level01_4x4Easy", "Level02_FirstSlide", "Level03_TwoStools",
                             "Level04_BenchAlong", "Level05_TableAndStools", "Level06_OneWay",
                             "Level07_WaterAside", "Level08_WaterWalls", "Level09_Flasks",
                             "Level10_PlateAndGate", "Level11_RaisedHearth", "Level12_WaterOnThePlate",
                             "Level13_TheGallery", "Level14_TheLibrary", "Level15_TheGreatHall",
                             "Level16_TheLongWayRound"};
    for (const char* level : sixteen)
        EXPECT_TRUE(scenes.count(level) || carried.count(level)) << level << " would lose its progress";
    CarryOverRenamedLevels(saved, renames);
    for (const LevelRename& r : renames) {
        if (saved.GetInt(CompletionMark(r.from)) == 1) {
            EXPECT_EQ(saved.GetInt(CompletionMark(r.to)), 1) << r.from << " -> " << r.to;
        }
    }
}
