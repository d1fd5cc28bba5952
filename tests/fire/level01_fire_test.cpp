// The first level's fire: tapped as it stands through the command line, and played to a win with
// a runner in a world driven directly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "board/object_on_grid.h"
#include "character/character_move_script.h"
#include "fire/goal_object.h"
#include "fire/start_object_script.h"
#include "flow/game_manager_script.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/world.h"
#include "support/headless_play.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace ember;

// Taps the start object, waits, and returns the dump's burnables by name.
json TapStartAndWait(const std::string& name, double seconds) {
    std::ostringstream script;
    // The touch control comes on once the intro tour is over.
    script << "wait 4\ntap-node \"Start Object/Part 0\"\nwait " << seconds << "\n";
    auto r = testing_support::PlayHeadless("fire_" + name, "Level01_4x4Easy", script.str());
    EXPECT_EQ(r.status, 0);
    return r.dump;
}

using testing_support::ByName;

}  // namespace

// As the level stands the start object's neighbours (the stool and the chair) catch fire one
// second after the tap; without a runner the forerunner goes no further, and nothing else burns.
TEST(Level01Fire, TappingTheStartObjectLightsItsNeighboursAfterOneSecond) {
    const char* neighbours[] = {"Furniture/Stool 1/Part 0", "Furniture/Chair 1/Part 0"};
    struct Case {
        double wait;
        bool lit;
    };
    for (Case c : {Case{0.8, false}, Case{1.3, true}}) {
        SCOPED_TRACE(c.wait);
        json dump = TapStartAndWait(c.wait < 1 ? "early" : "late", c.wait);
        ASSERT_TRUE(dump.is_object());
        EXPECT_EQ(dump["running"], true);
        EXPECT_EQ(dump["goal"]["won"], false);
        auto burnables = ByName(dump["burnables"]);
        ASSERT_EQ(burnables.size(), 9u);
        for (const char* n : neighbours) {
            EXPECT_EQ(burnables[n]["isBurning"], c.lit) << n;
            EXPECT_EQ(burnables[n]["objectThatBurnsMe"], "Start Object/Part 0") << n;
        }
        for (auto& [n, b] : burnables) {
            if (n != neighbours[0] && n != neighbours[1]) {
                EXPECT_EQ(b["isBurning"], false) << n;
            }
        }
        EXPECT_EQ(dump["prefs"]["Level01_4x4Easynumberofbonuses"], 1);
    }
}

// The barrel pushed out of the chain to the goal's side and the basket onto the bonus tile: the
// fire runs chair, bench, goal and, through the table, over the flask.
TEST(Level01Fire, ArrangedIntoAChainTheFireWinsWithTheBonus) {
    World world{EMBERPATH_CONTENT_DIR};
    std::string err;
    ASSERT_TRUE(world.LoadScene("Level01_4x4Easy", err)) << err;
    world.CreateNode("Runner")->AddBehaviour<CharacterMoveScript>()->mySpeed = 3;
    auto step = [&](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) world.Step(1.0f / 60);
    };
    step(0.1);
    auto slide = [&](const char* piece) {
        auto* object = world.FindNode(piece)->GetBehaviour<ObjectOnGrid>();
        ASSERT_TRUE(object->CanMoveDirection(NeighborDirection::East, 1)) << piece;
        object->MoveToPosition(NeighborDirection::East, 1);
        step(0.5);
    };
    slide("Water Barrel 1");
    slide("Water Barrel 1");
    slide("Basket 1");

    world.FindBehaviour<StartObject_Script>()->StartSimulation();
    step(8);
    EXPECT_TRUE(world.FindBehaviour<GoalObject>()->GetIsWon());
    ASSERT_TRUE(GameManagerScript::Of(world));
    ASSERT_EQ(GameManagerScript::Of(world)->myShownScreens.size(), 1u);
    EXPECT_EQ(GameManagerScript::Of(world)->myShownScreens[0]->name, "Win Screen");
    EXPECT_EQ(world.Prefs().GetInt("Level01_4x4Easy"), 1);
    EXPECT_EQ(world.Prefs().GetInt("Level01_4x4Easybonus"), 1);
    EXPECT_EQ(world.Prefs().GetInt("Level01_4x4Easynumberofbonuses"), 1);
}
