// Plays a level headless through input scripts, as a player would: the intro tour, swipes aimed
// the way the solver aims them, the help bar's buttons, random legal slides for a scramble.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "board/object_on_grid.h"
#include "flow/hint_script.h"
#include "flow/slide_history.h"
#include "frontend/session/input_script.h"
#include "frontend/session/session.h"
#include "platform/camera.h"
#include "platform/node.h"
#include "platform/state_dump.h"
#include "platform/world.h"
#include "solver/board_reader.h"
#include "solver/solution_script.h"

namespace ember::help_play {

inline const std::string kContent = EMBERPATH_SOURCE_DIR "/content";
constexpr float kFrame = 1.0f / 60.0f;

// Plays a script to its end (at most `maxFrames` frames); false when it fails or runs over.
inline bool RunScript(World& world, const std::string& script, int maxFrames = 60 * 60) {
    std::vector<ScriptCommand> commands;
    std::string error;
    EXPECT_TRUE(ParseInputScript(script, "help.input", commands, error)) << error;
    InputScriptPlayer player(std::move(commands), "help.input");
    for (int i = 0; i < maxFrames && !player.Finished(); ++i) {
        player.BeforeFrame(world);
        world.Step(kFrame);
        if (!player.Error().empty()) {
            ADD_FAILURE() << player.Error();
            return false;
        }
    }
    return player.Finished();
}

// Loads the level and plays its intro tour; the board then takes swipes.
inline bool OpenLevel(World& world, const std::string& level) {
    world.SetWaitForLoads(true);
    world.SetScreenSize({1280, 720});  // the help bar's buttons need a screen to be pressed on
    std::string error;
    if (!world.LoadScene(level, error)) {
        ADD_FAILURE() << error;
        return false;
    }
    world.Step(kFrame);
    solve::RunIntroTour(world);
    world.Step(kFrame);
    return true;
}

// The board as the solver reads it now, seen from the camera as it stands.
inline solve::Board LiveBoard(World& world) {
    solve::Board board;
    std::string error;
    EXPECT_TRUE(solve::ReadLiveBoard(world, board, error)) << error;
    solve::ReadCamera(world, board);
    return board;
}

inline std::string SwipeLine(const solve::Board& board, int object, int dir) {
    return solve::SlideLines(board, solve::StartArrangement(board), {object, dir});
}

// Swipes the object the hint shows, the way it shows.
inline bool FollowHint(World& world, const HintScript& hint) {
    solve::Board board = LiveBoard(world);
    std::string path = hint.myHintObject ? hint.myHintObject->GetNode().PathName() : "";
    for (size_t i = 0; i < board.objects.size(); ++i)
        if (board.objects[i].name == path)
            return RunScript(world, SwipeLine(board, static_cast<int>(i), static_cast<int>(hint.myHintDirection)));
    ADD_FAILURE() << "the hint shows no piece on the board: " << path;
    return false;
}

// Presses the hint button and waits for its answer.
inline HintScript::HintState AskHint(World& world) {
    HintScript* hint = world.FindBehaviour<HintScript>();
    if (!hint) return HintScript::HintState::Idle;
    RunScript(world, "click \"Hint Button\"\n");
    for (int i = 0; i < 60 * 600; ++i) {
        if (hint->myState != HintScript::HintState::Waiting && hint->myState != HintScript::HintState::Thinking)
            break;
        world.Step(kFrame);
    }
    return hint->myState;
}

// One slide chosen at random among those the player can make (a piece the camera reaches, a way
// that is free), made by a swipe; false when the board offers none.
inline bool RandomSlide(World& world, std::mt19937& random) {
    solve::Board board = LiveBoard(world);
    std::vector<solve::Slide> legal = solve::PickableSlides(board, solve::StartArrangement(board));
    if (legal.empty()) return false;
    const solve::Slide& s = legal[std::uniform_int_distribution<size_t>(0, legal.size() - 1)(random)];
    return RunScript(world, SwipeLine(board, s.object, s.dir));
}

// The board's part of the state dump: tiles, grid objects and plates.
inline std::string BoardDump(World& world) {
    Value dump = BuildStateDump(world);
    Value::Record board;
    for (const char* key : {"tiles", "gridObjects", "plates"})
        if (const Value* v = dump.Find(key)) board.emplace_back(key, *v);
    return ValueToJson(Value(board));
}

}  // namespace ember::help_play
