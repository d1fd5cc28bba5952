// A burn delay written in a level map (wait=SECONDS) reaches the scene levelgen makes, the board
// the solver reads from it, and the solver's timing of the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/content.h"
#include "platform/world.h"
#include "solver/board_reader.h"
#include "solver/search.h"

using namespace ember;
using namespace ember::solve;

namespace {

const std::string kContent = EMBERPATH_SOURCE_DIR "/content";

// The stool slides into the gap; the fixed table beside the goal burns with `option`.
std::string Map(const std::string& option) {
    return "name: WaitMap\n"
           "colors: 0.2 0.2 0.3 / 0.1 0.1 0.2 / 0.1 0.1 0.2\n"
           "tiles:\n  ....\n  ....\n"
           "pieces:\n  .a..\n  S.bG\n"
           "legend:\n  a stool slide NSEW\n  b small_table fixed NSEW " + option + "\n";
}

// Compiles the map with levelgen into a folder of its own and reads the board off the scene.
Board BoardOfMap(const std::string& map) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("emberpath-wait-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + std::to_string(std::hash<std::string>{}(map)));
    fs::create_directories(dir);
    std::ofstream(dir / "WaitMap.map") << map;
    std::string command = "python3 '" EMBERPATH_SOURCE_DIR "/tools/levelgen/levelgen.py' '" +
                          (dir / "WaitMap.map").string() + "' --out '" + dir.string() + "' >/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(dir / "WaitMap.scene");
    std::stringstream text;
    text << in.rdbuf();
    fs::remove_all(dir);

    SceneDesc desc;
    std::string error;
    Board board;
    EXPECT_TRUE(ParseSceneText(text.str(), "WaitMap.scene", desc, error)) << error;
    World world(kContent);
    EXPECT_TRUE(world.ActivateScene("WaitMap", desc, error)) << error;
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(ReadLiveBoard(world, board, error)) << error;
    return board;
}

float WaitOfTable(const Board& board) {
    for (const auto& o : board.objects)
        if (o.name.find("Small Table") != std::string::npos) return o.parts[0].waitBeforeBurn;
    ADD_FAILURE() << "no small table on the board";
    return -1;
}

}  // namespace

TEST(MapWait, ABurnDelayInTheMapSlowsTheSolversRun) {
    Board plain = BoardOfMap(Map(""));
    Board slow = BoardOfMap(Map("wait=3.5"));
    EXPECT_FLOAT_EQ(WaitOfTable(plain), 1.0f);
    EXPECT_FLOAT_EQ(WaitOfTable(slow), 3.5f);
    SearchResult a = Search(plain), b = Search(slow);
    ASSERT_TRUE(a.fewest.found && b.fewest.found);
    EXPECT_EQ(a.fewest.slides.size(), 1u);
    EXPECT_NEAR(b.fewest.verdict.fireSeconds - a.fewest.verdict.fireSeconds, 2.5f, 0.05f);
}
