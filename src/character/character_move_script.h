// The runner: waits on the start object, decides its fate from the shadow spread 0.35 s into a
// run, then runs along its path to the goal, a dead end or a water barrel.
#pragma once

#include <vector>

#include "fire/fire_runner.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace ember {

class Node;
class StartObject_Script;
class GoalObject;
class AnimationControllerScript;

class CharacterMoveScript : public FireRunner {
public:
    std::vector<Ref<Node>> myPath;  // start object's node first; built once per run
    float mySpeed = 0;              // world units per second of game time
    Ref<Node> mySmoke;              // shown while heading for the last point of a lost run
    Ref<Node> myFire;               // shown while running
    Ref<Node> myMesh;               // the visible body; switched on by the first frame of a run
    Quat mystartRotation;
    Ref<StartObject_Script> myStartObject;
    Ref<GoalObject> myGoalObject;
    int myPathIndex = 0;  // the path point being headed for
    float myTimer = 0;    // seconds of game time into the run, until the end check
    Ref<AnimationControllerScript> myAnimationScript;
    bool myDoneExpensiveEndCheckState = false;
    bool myPlayerDoesnotWinState = false;  // this run is lost: the fire may not win it
    std::vector<Ref<Node>> myBurnableObjects;
    std::vector<Ref<Node>> myWaterBarrels;

    void FirstFrame() override;
    void Frame() override;
    // Back onto the start object, ready for a new run.
    void StopPlayerSimulation() override;
    bool RunIsLost() const override { return myPlayerDoesnotWinState; }

    static void Describe(Kind<CharacterMoveScript>& k);

private:
    friend struct CharacterMoveScriptProbe;  // tests reach the path builders directly

    void FollowPath();
    void ChooseAnimation(int i, int n);
    float yPositionToMoveTowards(int pathindexofest);

    // Path planning (character_paths.cpp).
    void RunEndCheck();
    void CreatePathToLosingBarrel();
    void CreateWinningPath();
    void CreateLosingPath();
    bool CheckIfTileImOnTouchesGoal() const;
    void SortByGoalDistance(std::vector<Ref<Node>>& aList) const;
    bool ReachesStart(Node* aNode) const;
    int FarthestReachingEntry(const std::vector<Ref<Node>>& aSorted) const;
    void AppendChain(Node* aFrom);
    Node* StartNode() const;
    Node* GoalNode() const;
};

}  // namespace ember
