/*
 * Checks which preference keys hold a level's progress and what a reset leaves in the store. The
 * first test pins the exact key strings built from a scene name; the second writes those same
 * strings by hand, runs ResetProgress and compares everything left. A changed key spelling
 * therefore shows up in the first test, apart from the reset's own rules.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "flow/progress_keys.h"
#include "platform/node.h"
#include "platform/prefs.h"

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
    // The scene name has 15 characters, so this reads the tail of the mark. With a mark shorter
    // than that the subtraction would wrap and substr would throw.
    EXPECT_EQ(mark.substr(mark.size() - 15), "Level01_4x4Easy");
    EXPECT_NE(mark, BonusTileMark(*board.AddChild("Tile 2 4"), "Level01_4x4Easy"));
}

// The reset forgets progress and keeps both settings; an absent setting comes back as 0.
TEST(ProgressKeys, ResetKeepsTheSettingsAndPointsAtTheTutorial) {
    struct Case {
        std::optional<int> music, leftHanded;
        int wantMusic, wantLeftHanded;
    };
    const Case cases[] = {
        {std::nullopt, 1, 0, 1},
        {1, std::nullopt, 1, 0},
        {1, 1, 1, 1},
        {std::nullopt, std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        PreferenceStore prefs;
        if (c.music) prefs.SetInt("SettingsMusic", *c.music);
        if (c.leftHanded) prefs.SetInt("SettingsLeftHanded", *c.leftHanded);
        prefs.SetInt("Level01_4x4Easy", 1);
        prefs.SetInt("Level01_4x4Easybonus", 4);
        prefs.SetInt("Level01_4x4Easynumberofbonuses", 2);
        prefs.SetInt("HasPlayedTutorial", 1);
        prefs.SetString("LastLevel", "Level01_4x4Easy");
        ResetProgress(prefs);
        // Comparing whole maps makes a leftover level key fail too. In the first case music was
        // never set, yet must be there as 0.
        std::map<std::string, int32_t> wantInts{{"HasPlayedTutorial", 0},
                                                {"SettingsLeftHanded", c.wantLeftHanded},
                                                {"SettingsMusic", c.wantMusic}};
        EXPECT_EQ(prefs.Ints(), wantInts);
        EXPECT_EQ(prefs.Strings(), (std::map<std::string, std::string>{{"LastLevel", "Tutorial"}}));
    }
}
