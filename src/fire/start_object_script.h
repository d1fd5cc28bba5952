// The level's source of fire and the switch between arranging and running. While a run lasts it
// feeds the fire and its forerunner into the burnables on its four sides; a stop puts every
// burnable back as the level set it.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace ember {

class Node;
class Tile;
class RunCamera;
class Burnable_Script;

class StartObject_Script : public Behaviour {
public:
    Ref<RunCamera> myCameraFollowScript;
    std::vector<Ref<Node>> myConnectedBurnables;  // fed with the fire; no duplicates
    Ref<Node> myFireParticles;                    // the flame, a node of the scene
    bool myIsStarted = false;                     // a run is under way
    std::vector<Ref<Node>> myConnectedObjects;    // fed with the shadow spread; no duplicates

    void StartSimulation();
    void StopSimulation();

    Tile* CurrentTile() const;

    void FirstFrame() override;
    void Frame() override;
    static void Describe(Kind<StartObject_Script>& k);

private:
    void Burn();
    void UpdateConnectedObjects();
    void UpdateBurnableDirections();
    // Adds the burnable neighbours of every side, North, South, East, West, to `aList`.
    void CollectBurnableNeighbours(std::vector<Ref<Node>>& aList) const;
};

// The in-game start button.
class StartButtonScript : public Behaviour {
public:
    void StartSimulation();
    static void Describe(Kind<StartButtonScript>& k);
};

}  // namespace ember
