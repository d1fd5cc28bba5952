// Fire boards: burnable pieces, the start object, the goal, a runner and the game manager, as
// scene text to stand on a drawn board (support/board_picture.h).
#pragma once

#include <string>
#include <vector>

#include "fire/burnable_script.h"
#include "fire/goal_object.h"
#include "fire/start_object_script.h"
#include "flow/game_manager_script.h"
#include "support/board_world.h"

namespace ember::testing {

// One tile-sized grid object at (x, z) whose part carries `partComponents`.
inline std::string Piece(const std::string& name, int x, int z, const std::string& partComponents,
                         const std::string& partChildren = "") {
    std::string components = R"(, {"kind": "BoxCollider", "size": [0.9, 1, 0.9]})";
    if (!partComponents.empty()) components += ", " + partComponents;
    return GridObjectNode(name, x, z, {{"Part 0", 0, 0, components, partChildren}});
}

// A burnable part: `sides` as in a level, e.g. R"("right": true)".
inline std::string BurnableComponent(const std::string& sides, float wait = 1,
                                     const std::string& extra = "") {
    return R"({"kind": "Burnable_Script", "myBurnDirections": {)" + sides +
           R"(}, "myFireParticles": "effects/fire", "mySmokeParticles": "effects/smoke",
              "myTimeToWaitBeforeBurn": )" +
           Num(wait) + extra + "}";
}

inline std::string Burnable(const std::string& name, int x, int z, const std::string& sides = "",
                            float wait = 1, const std::string& extra = "") {
    return Piece(name, x, z, BurnableComponent(sides, wait, extra));
}

inline std::string WaterBarrel(const std::string& name, int x, int z, float wait = 1) {
    return Burnable(name, x, z, "", wait, R"(, "myIsWaterBarrel": true)");
}

inline std::string StartPiece(int x, int z) {
    return Piece("Start", x, z,
                 R"({"kind": "StartObject_Script", "myFireParticles": "Start/Part 0/Flame"})",
                 R"({"name": "Flame", "active": false})");
}

inline std::string GoalPiece(int x, int z) {
    return Piece("Goal", x, z,
                 R"({"kind": "GoalObject", "myFireParticles": "Goal/Part 0/Goal Fire",
                     "myVictoryText": "ui/victory_text"})",
                 R"({"name": "Goal Fire", "active": false})");
}

// The runner reads the forerunner; it stands still here (speed 0).
inline std::string Runner() {
    return R"({"name": "Runner", "components": [{"kind": "CharacterMoveScript", "mySpeed": 0}]})";
}

inline std::string Manager() { return R"({"template": "game_manager"})"; }

struct FireWorld : BoardWorld {
    double runStart = 0;

    void Build(const std::vector<std::string>& roots) {
        Load(SceneText(roots));
        Step(2);  // links the tiles and places the parts
    }
    Burnable_Script* B(const std::string& name) {
        Node* n = world.FindNode(name);
        Node* part = n ? n->FindChild("Part 0") : nullptr;
        return part ? part->GetBehaviour<Burnable_Script>() : nullptr;
    }
    Node* PartOf(const std::string& name) { return world.FindNode(name)->FindChild("Part 0"); }
    StartObject_Script* Start() { return world.FindBehaviour<StartObject_Script>(); }
    GoalObject* Goal() { return world.FindBehaviour<GoalObject>(); }
    void StartRun() {
        Start()->StartSimulation();
        runStart = world.GetTime().time;
    }
    // Steps until `seconds` of game time have passed since the run started.
    void RunUntil(double seconds) {
        while (world.GetTime().time - runStart < seconds - 1e-6) Step();
    }
};

}  // namespace ember::testing
