// The first level played through the command line from its committed solution, and lost.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/headless_play.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json PlayLevel01(const std::string& name, const std::string& script) {
    auto r = ember::testing_support::PlayHeadless("runner_" + name, "Level01_4x4Easy", script);
    EXPECT_EQ(r.status, 0) << name;
    return r.dump;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(Level01Play, TheSolutionWinsWithTheRunnerOnTheGoal) {
    json dump = PlayLevel01("solution", ReadFile(fs::path(EMBERPATH_SOURCE_DIR) /
                                                 "content/solutions/Level01_4x4Easy.input"));
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["goal"]["won"], true);
    EXPECT_EQ(dump["screens"], json::array({"Win Screen"}));
    EXPECT_EQ(dump["prefs"]["Level01_4x4Easy"], 1);
    EXPECT_TRUE(dump["log"].empty()) << dump["log"];

    const json& runner = dump["character"];
    EXPECT_EQ(runner["doesNotWin"], false);
    EXPECT_EQ(runner["path"].front(), "Start Object/Part 0");
    EXPECT_EQ(runner["path"].back(), "Goal/Part 0");
    EXPECT_EQ(runner["pathIndex"], runner["path"].size() - 1);
    EXPECT_EQ(runner["animation"]["Winning"], true);
    EXPECT_EQ(runner["animation"]["state"], "Winning");
    // Standing in the hearth: the goal's place + 0.35.
    EXPECT_NEAR(runner["position"][0].get<double>(), 3, 1e-4);
    EXPECT_NEAR(runner["position"][1].get<double>(), 1.35, 1e-4);
    EXPECT_NEAR(runner["position"][2].get<double>(), 3, 1e-4);
    // The win stops the follow and eases the view back to where the level set it.
    EXPECT_NEAR(dump["camera"]["fieldOfView"].get<double>(), 60, 1e-3);
}

// Lit as the level stands, the spread reaches the water barrel: the runner cannonballs into it,
// and the lose screen comes from the clip's event a moment after the jump, not before.
TEST(Level01Play, UnarrangedTheRunnerJumpsIntoTheBarrelAndTheLoseScreenFollows) {
    const std::string tap = "wait 4\ntap-node \"Start Object/Part 0\"\n";
    json early = PlayLevel01("lose_early", tap + "wait 1.5\n");
    json late = PlayLevel01("lose_late", tap + "wait 4\n");
    ASSERT_TRUE(early.is_object() && late.is_object());

    EXPECT_EQ(early["character"]["animation"]["state"], "CannonBalling");
    EXPECT_TRUE(early["screens"].empty());

    EXPECT_EQ(late["screens"], json::array({"Lose Screen"}));
    EXPECT_EQ(late["goal"]["won"], false);
    EXPECT_EQ(late["character"]["doesNotWin"], true);
    EXPECT_EQ(late["character"]["path"].back(), "Furniture/Water Barrel 1/Part 0");
    EXPECT_EQ(late["character"]["animation"]["Dying"], true);
    EXPECT_EQ(late["character"]["animation"]["CannonBalling"], true);
    EXPECT_FALSE(late["prefs"].contains("Level01_4x4Easy"));
}

// The level opens with the camera tour: the name panel stays up during it and is hidden at its
// end, with the camera back where the level placed it.
TEST(Level01Play, TheTourEndsAtTheLevelsCameraAndHidesTheLevelName) {
    json during = PlayLevel01("tour_during", "wait 0.5\n");
    json after = PlayLevel01("tour_after", "wait 4\n");
    ASSERT_TRUE(during.is_object() && after.is_object());
    auto nameState = [](const json& d) { return d["ui"]["managers"][0]["levelNameState"]; };
    EXPECT_EQ(nameState(during), "Idle");
    EXPECT_EQ(nameState(after), "HideLevelName");
    // Looking at the start object first: the level's camera is 1.5 east of it.
    EXPECT_NEAR(during["camera"]["position"][0].get<double>(), 0, 1e-3);
    const json& p = after["camera"]["position"];
    // Where Level01 places its camera rig: (1.5, 5.2, -1.8).
    EXPECT_LT(std::hypot(p[0].get<double>() - 1.5, p[2].get<double>() + 1.8), 0.05);
    EXPECT_NEAR(p[1].get<double>(), 5.2, 1e-4);
    EXPECT_NEAR(after["camera"]["fieldOfView"].get<double>(), 60, 1e-4);
}
