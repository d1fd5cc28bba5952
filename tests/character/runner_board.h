// The runner's test board: a runner scene (runner_scene.h) built in a fresh world, with helpers
// to set the shadow spread's records by hand, so a test states the spread it means.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/object_on_grid_child.h"
#include "board/tile.h"
#include "character/animation_controller_script.h"
#include "character/character_move_script.h"
#include "fire/burnable_script.h"
#include "fire/goal_object.h"
#include "fire/start_object_script.h"
#include "platform/content.h"
#include "platform/world.h"
#include "runner_scene.h"

namespace ember {

// Reaches the runner's private path planning.
struct CharacterMoveScriptProbe {
    static void EndCheck(CharacterMoveScript& c) { c.RunEndCheck(); }
    static void Barrel(CharacterMoveScript& c) { c.CreatePathToLosingBarrel(); }
    static void Winning(CharacterMoveScript& c) { c.CreateWinningPath(); }
    static void Losing(CharacterMoveScript& c) { c.CreateLosingPath(); }
    static float Height(CharacterMoveScript& c, int ofs) { return c.yPositionToMoveTowards(ofs); }
};

namespace testing {

struct RunnerBoard : ::testing::Test {
    static constexpr float kDt = 1 / 60.f;
    std::unique_ptr<World> worldHolder;
    CharacterMoveScript* runner = nullptr;
    StartObject_Script* start = nullptr;
    GoalObject* goal = nullptr;

    World& W() { return *worldHolder; }

    // Builds the board in a fresh world and runs its first frame.
    void Build(const std::vector<std::string>& rows, float speed = 2, bool withManager = false) {
        runner = nullptr;
        worldHolder.reset();
        worldHolder = std::make_unique<World>(EMBERPATH_SOURCE_DIR "/content");
        World& world = W();
        SceneDesc desc;
        std::string err;
        ASSERT_TRUE(ParseSceneText(RunnerSceneText(rows, speed, withManager), "test", desc, err))
            << err;
        ASSERT_TRUE(world.ActivateScene("Test", desc, err)) << err;
        world.Step(kDt);
        runner = world.FindBehaviour<CharacterMoveScript>();
        start = world.FindBehaviour<StartObject_Script>();
        goal = world.FindBehaviour<GoalObject>();
        ASSERT_TRUE(runner && start && goal);
    }
    Node* N(const std::string& name) {
        Node* n = W().FindNode(name);
        EXPECT_NE(n, nullptr) << name;
        return n;
    }
    Burnable_Script* B(const std::string& name) { return N(name)->GetBehaviour<Burnable_Script>(); }
    // Records that `from` handed the shadow spread to `to` ("S" for the start object).
    void Burn(const std::string& to, const std::string& from) {
        B(to)->ObjectThatBurnsMe = N(from);
    }
    void ReachGoal(const std::string& name) { B(name)->myIReachGoal = true; }
    std::vector<std::string> PathNames() const {
        std::vector<std::string> out;
        for (const Ref<Node>& n : runner->myPath) out.push_back(n ? n->name : "(none)");
        return out;
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) W().Step(kDt);
    }
};

}  // namespace testing
}  // namespace ember
