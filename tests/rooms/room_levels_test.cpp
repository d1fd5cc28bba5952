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

// A level a room can hold, read off its live scene; `why` says why not for one with burn delays
// (rooms have no wait of their own), which the tests then pass over.
Room ShippedRoom(const std::string& level, std::string* why = nullptr) {
    World world(kContent);
    std::string error;
    Room room;
    EXPECT_TRUE(world.LoadScene(level, error)) << error;
    world.Step(1.0f / 60.0f);
    bool held = RoomFromLiveScene(world, room, error);
    if (!held && why && error.find("a room cannot carry") != std::string::npos) {
        *why = error;
        return room;
    }
    EXPECT_TRUE(held) << error;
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
    std::string why;
    Room room = ShippedRoom(level, &why);
    if (!why.empty()) GTEST_SKIP() << why;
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
    std::string why;
    Room room = ShippedRoom(level, &why);
    if (!why.empty()) GTEST_SKIP() << why;
    Room back;
    std::string error;
    ASSERT_TRUE(DecodeRoom(EncodeRoom(room), back, error)) << error;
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
    std::string why;
    Room room = ShippedRoom(level, &why);
    if (!why.empty()) GTEST_SKIP() << why;
    RoomProof proof(room);
    proof.RunToEnd();
    ASSERT_TRUE(proof.Proven()) << level;
    World world(kContent);
    std::string error;
    ASSERT_TRUE(world.LoadScene(level, error)) << error;
    EXPECT_EQ(LevelPar::Of(world), proof.Par()) << level;
}

INSTANTIATE_TEST_SUITE_P(Rooms, ShippedLevel, ::testing::ValuesIn(Levels()),
                         [](const auto& info) { return info.param; });

// A won room's end screen says where its buttons lead: back to the editor after a trial, to My
// rooms for a kept room; a level's own screen keeps "Next level".
TEST(RoomEndScreen, ButtonsSayWhereTheyLead) {
    std::string why;
    Room room = ShippedRoom("Level02_FirstSlide", &why);
    ASSERT_TRUE(why.empty()) << why;
    std::string script = ReadText(kContent + "/solutions/Level02_FirstSlide.input");
    auto labels = [](const Value& dump) {
        std::string out;
        const Value* ui = dump.Find("ui");
        const Value* buttons = ui ? ui->Find("buttons") : nullptr;
        if (!buttons || !buttons->IsList()) return out;
        for (const Value& b : buttons->AsList())
            if (const Value* label = b.Find("label"); label && label->IsString()) out += label->AsString() + "|";
        return out;
    };
    const struct {
        std::string scene, wants, never;
    } cases[] = {
        {"Room_Trial", "Back to the editor", "Next level"},
        {"Room_7", "My rooms", "Main menu"},
    };
    for (const auto& c : cases) {
        Value dump = ReplayRoom(room, c.scene, script);
        ASSERT_TRUE(Won(dump)) << c.scene;
        EXPECT_NE(labels(dump).find(c.wants), std::string::npos) << c.scene << ": " << labels(dump);
        EXPECT_EQ(labels(dump).find(c.never), std::string::npos) << c.scene << ": " << labels(dump);
    }
    EXPECT_NE(labels(ReplayLevel("Level02_FirstSlide", script)).find("Next level"), std::string::npos);
}
