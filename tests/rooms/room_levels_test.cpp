// Every shipped level as a room: read off its live scene, through a code and back, built again;
// the board the solver sees is the same, and its solution plays to the same end.
#include <gtest/gtest.h>

#include "room_replay.h"
#include "flow/level_par.h"
#include "platform/content.h"
#include "rooms/room_board.h"
#include "rooms/room_code.h"
#include "rooms/room_proof.h"
#include "rooms/room_scene.h"
#include "solver/board_reader.h"
#include "solver/level_set.h"

using namespace ember;
using namespace ember::rooms;
using namespace ember::rooms::test;

namespace {

std::vector<std::string> Levels() {
    World world(kContent);
    return solve::LevelNames(world);
}

Room ShippedRoom(const std::string& level) {
    World world(kContent);
    std::string error;
    Room room;
    EXPECT_TRUE(world.LoadScene(level, error)) << error;
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(RoomFromLiveScene(world, room, error)) << error;
    return room;
}

// What the search depends on, object by object.
std::string BoardText(const solve::Board& b) {
    std::string out;
    for (const auto& t : b.tiles) {
        out += t.name + " " + std::to_string(t.x) + "," + std::to_string(t.z) + (t.isBonus ? " bonus" : "") +
               (t.isPlate ? " plate" : "") + (t.y > 0.5f ? " raised" : "") + " n";
        for (int n : t.neighbor) out += " " + (n < 0 ? std::string("-") : b.tiles[n].name);
        out += "\n";
    }
    for (const auto& o : b.objects) {
        out += o.name + (o.movable ? " slides" : " fixed");
        if (o.isGate)
            out += " gate " + b.tiles[o.gatePlateTile].name + " " + std::to_string(o.gateDir) + " " +
                   std::to_string(o.gateDistance);
        for (const auto& p : o.parts) {
            out += " | " + p.name + " on " + (p.tile < 0 ? "-" : b.tiles[p.tile].name);
            out += (p.hasBurnable && p.isBurnable ? " burns" : "") + std::string(p.isWaterBarrel ? " water" : "") +
                   (p.isStart ? " start" : "") + (p.isGoal ? " goal" : "") + " ";
            for (bool s : p.burns) out += s ? "1" : "0";
        }
        out += "\n";
    }
    return out;
}

struct ShippedLevel : ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(ShippedLevel, CodeCarriesTheBoardTheSolverReads) {
    const std::string level = GetParam();
    Room room = ShippedRoom(level);
    std::string code = EncodeRoom(room);
    ASSERT_FALSE(code.empty()) << ValidateRoom(room);
    EXPECT_LE(code.size(), kMaxRoomCodeLength);
    Room back;
    std::string error;
    ASSERT_TRUE(DecodeRoom(code, back, error)) << error;
    EXPECT_EQ(EncodeRoom(back), code);
    EXPECT_EQ(RoomSceneText(back), RoomSceneText(room));

    solve::Board shipped;
    {
        World world(kContent);
        ASSERT_TRUE(world.LoadScene(level, error)) << error;
        world.Step(1.0f / 60.0f);
        ASSERT_TRUE(solve::ReadLiveBoard(world, shipped, error)) << error;
    }
    EXPECT_EQ(BoardText(RoomBoard(back)), BoardText(shipped));
    solve::Board built;
    {
        World world(kContent);
        SceneDesc desc;
        ASSERT_TRUE(BuildRoomScene(back, level, desc, error)) << error;
        ASSERT_TRUE(world.ActivateScene(level, desc, error)) << error;
        world.Step(1.0f / 60.0f);
        ASSERT_TRUE(solve::ReadLiveBoard(world, built, error)) << error;
    }
    EXPECT_EQ(BoardText(built), BoardText(shipped));
}

TEST_P(ShippedLevel, SolutionPlaysTheSameInTheDecodedRoom) {
    const std::string level = GetParam();
    Room back;
    std::string error;
    ASSERT_TRUE(DecodeRoom(EncodeRoom(ShippedRoom(level)), back, error)) << error;
    for (const char* suffix : {".input", ".bonus.input"}) {
        std::string script = ReadText(kContent + "/solutions/" + level + suffix);
        if (script.empty()) continue;
        SCOPED_TRACE(level + suffix);
        Value shipped = ReplayLevel(level, script);
        Value decoded = ReplayRoom(back, level, script);
        EXPECT_TRUE(Won(shipped));
        EXPECT_EQ(BoardAndRun(decoded), BoardAndRun(shipped));
    }
}

// One par for every control: the level's par (which the keyboard, selecting any piece, can
// reach) is the par its board proves to as a room.
TEST_P(ShippedLevel, ItsParIsThePar) {
    const std::string level = GetParam();
    RoomProof proof(ShippedRoom(level));
    proof.RunToEnd();
    ASSERT_TRUE(proof.Proven()) << level;
    World world(kContent);
    std::string error;
    ASSERT_TRUE(world.LoadScene(level, error)) << error;
    EXPECT_EQ(LevelPar::Of(world), proof.Par()) << level;
}

INSTANTIATE_TEST_SUITE_P(Rooms, ShippedLevel, ::testing::ValuesIn(Levels()),
                         [](const auto& info) { return info.param; });
