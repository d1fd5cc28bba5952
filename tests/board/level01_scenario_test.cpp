// The first level played through the command line: scripted swipes, then the state dump.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "support/headless_play.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using ember::testing_support::ByName;
using PlayResult = ember::testing_support::HeadlessPlay;

PlayResult Play(const std::string& name, const std::string& script) {
    return ember::testing_support::PlayHeadless("level01_" + name, "Level01_4x4Easy", script,
                                                "--frames 400");
}

// Uses at, which throws for an unknown tile, so a misspelt name can't pass for an empty tile.
std::string Held(const std::map<std::string, json>& tiles, const std::string& tile) {
    const json& g = tiles.at(tile)["gridObject"];
    return g.is_null() ? "" : g.get<std::string>();
}

TEST(Level01, SwipeMovesOneObjectAndBlockedSwipesChangeNothing) {
    // The basket slides east onto the bonus tile; the stool runs into the fixed table; the
    // chair would leave the board. The touch control waits for the intro tour.
    PlayResult r = Play("swipes",
                        "wait 4\nswipe \"Basket 1\" East\nwait 0.4\nswipe \"Stool 1\" East\n"
                        "wait 0.4\nswipe \"Chair 1\" West\n");
    ASSERT_EQ(r.status, 0);
    ASSERT_TRUE(r.dump.is_object());
    auto tiles = ByName(r.dump["tiles"]);
    auto objects = ByName(r.dump["gridObjects"]);
    ASSERT_EQ(tiles.size(), 16u);

    // The basket is checked from three sides: its position, its part's tile, and the tiles it
    // entered and left.
    EXPECT_EQ(objects["Basket 1"]["position"], json::array({3, 1, 0}));
    EXPECT_EQ(objects["Basket 1"]["parts"][0]["tile"], "Tile 3 0");
    EXPECT_EQ(objects["Basket 1"]["isAnimating"], false);
    EXPECT_EQ(Held(tiles, "Tile 3 0"), "Basket 1");
    EXPECT_EQ(Held(tiles, "Tile 2 0"), "");
    EXPECT_EQ(tiles["Tile 3 0"]["isBonus"], true);

    EXPECT_EQ(objects["Stool 1"]["position"], json::array({1, 1, 1}));
    EXPECT_EQ(Held(tiles, "Tile 1 1"), "Stool 1");
    EXPECT_EQ(objects["Chair 1"]["position"], json::array({0, 1, 2}));
    EXPECT_EQ(Held(tiles, "Tile 0 2"), "Chair 1");
    EXPECT_EQ(Held(tiles, "Tile 2 1"), "Heavy Table 1");
    EXPECT_EQ(Held(tiles, "Tile 3 1"), "Heavy Table 1");

    // Every tile links to the tiles beside it, and to nothing past the edge.
    const char* dirs[] = {"East", "South", "West", "North"};
    // These offsets follow the order of dirs. For "Tile 1 0" and d = 1, South, nz is 0 - 1 = -1,
    // so null is expected.
    const int dx[] = {1, 0, -1, 0}, dz[] = {0, -1, 0, 1};
    for (int z = 0; z < 4; ++z)
        for (int x = 0; x < 4; ++x) {
            std::string name = "Tile " + std::to_string(x) + " " + std::to_string(z);
            for (int d = 0; d < 4; ++d) {
                int nx = x + dx[d], nz = z + dz[d];
                json want = nx < 0 || nx > 3 || nz < 0 || nz > 3
                                ? json(nullptr)
                                : json("Tile " + std::to_string(nx) + " " + std::to_string(nz));
                EXPECT_EQ(tiles[name]["neighbors"][dirs[d]], want) << name << " " << dirs[d];
            }
        }
    // Blocked swipes are ordinary play, so they too must leave the log empty.
    EXPECT_TRUE(r.dump["log"].empty()) << r.dump["log"];
}

}  // namespace
