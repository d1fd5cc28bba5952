// One part of a grid object that can catch fire and pass it on. Two propagations run through
// burnables during a run: the fire, which waits `myTimeToWaitBeforeBurn` at each step, and its
// untimed forerunner (the shadow spread), which records who reached whom first so the runner can
// plan its path before the flames get there. Water barrels catch fire, pass nothing on, and put
// out the 3x3 block around them.
#pragma once

#include <vector>

#include "board/neighbor_direction.h"
#include "fire/burnable_directions.h"
#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/registry.h"
#include "platform/routine.h"
#include "platform/template.h"

namespace ember {

class Node;
class Tile;
class GameSounds;
class FireRunner;
class GoalObject;
class ObjectOnGridChild;

class Burnable_Script : public Behaviour {
public:
    using BurnableDirections = ember::BurnableDirections;
    static constexpr float kDefaultTimeToWaitBeforeBurn = 1;

    // The whole seconds the fire rests on this part when that is noticeably longer than on an
    // ordinary one (at least 2), else 0: what the board marks and the captions call slow.
    int SlowSeconds() const;

    bool myIsBurnable = true;
    bool myStartBurnable = true;  // myIsBurnable as the level set it
    std::vector<Ref<Node>> myConnectedBurnables;  // reachable by the fire; no duplicates
    BurnableDirections myBurnDirections;
    Template myFireParticles;   // level-set; its copy below the node is myFireEffect
    Template mySmokeParticles;  // optional; its copy is mySmokeEffect
    Ref<Node> myFireEffect;
    Ref<Node> mySmokeEffect;
    float myTimeToWaitBeforeBurn = kDefaultTimeToWaitBeforeBurn;  // seconds of game time
    bool myIsBurning = false;
    Ref<GameSounds> mySoundManager;
    bool myIsShadowBurning = false;
    Ref<Node> ObjectThatBurnsMe;  // who handed the shadow spread to this burnable first
    std::vector<Ref<Node>> myConnectedObjects;  // reachable by the shadow spread; no duplicates
    bool myIReachGoal = false;
    Ref<FireRunner> myCharactersMoveScript;
    bool myIsWaterBarrel = false;
    bool myIsExtinguished = false;

    bool GetIsBurning() const { return myIsBurning; }
    void SetObjectThatBurnsMe(Node* aNode);
    void StartBurn();
    void ClearBurnableArray();
    void StopBurn();
    // A run's stop also forgets what the shadow spread found (see docs/decisions.md).
    void ForgetShadow();

    // The tile the part on this node stands on now; none before the board has placed it.
    Tile* CurrentTile() const;

    void FirstFrame() override;
    void Frame() override;
    static void Describe(Kind<Burnable_Script>& k);

private:
    Routine WaitAndBurn();
    Routine WaitAndExtinguish();
    void Burn();
    void Extinguish();
    void BarrelExtinuigh3X3();
    void UpdateBurnableDirections();
    void UpdateConnectedObjects();
    void StartExtinguish();
    void LightBonusTile(Tile& aTile);

    // The scene's goal, looked up again whenever the one found last is gone.
    GoalObject* LiveGoal();
    Ref<GoalObject> myGoal;
    Ref<ObjectOnGridChild> myPart;  // the part on this node, whose tile this burnable stands on
    // The burnables on the nodes of myConnectedBurnables and myConnectedObjects, index by index,
    // so the frame step does not search each node again.
    std::vector<Ref<Burnable_Script>> myConnectedBurnableScripts;
    std::vector<Ref<Burnable_Script>> myConnectedObjectScripts;
    // One side of a scan: a neighbour already listed is known to burn; anything else is looked at.
    template <class OnGoal>
    void ScanSide(NeighborDirection aDirection, std::vector<Ref<Node>>& aNodes,
                  std::vector<Ref<Burnable_Script>>& aScripts, OnGoal&& aOnGoal);

    // Calls `fn(direction)` for each open side, in scan order: North, South, East, West.
    template <class Fn>
    void ForEachBurnDirection(Fn&& fn) const {
        if (myBurnDirections.forward) fn(NeighborDirection::North);
        if (myBurnDirections.backward) fn(NeighborDirection::South);
        if (myBurnDirections.right) fn(NeighborDirection::East);
        if (myBurnDirections.left) fn(NeighborDirection::West);
    }
};

}  // namespace ember
