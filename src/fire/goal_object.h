// The goal: the fire's destination. The first time the fire reaches it the level is won; at level
// start it records how many bonus tiles the level has.
#pragma once

#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/registry.h"
#include "platform/template.h"

namespace ember {

class Node;
class RunCamera;
class GameSounds;

class GoalObject : public Behaviour {
public:
    Ref<RunCamera> myCameraFollowScript;
    Template myVictoryText;
    Ref<Node> myFireParticles;
    Ref<Node> myCircleLight;
    Ref<Node> myPoinjtLight;
    bool myHasWon = false;  // won in this visit of the scene
    Ref<GameSounds> mySoundManager;

    void Goal();
    bool GetIsWon() const { return myHasWon; }

    void FirstFrame() override;
    static void Describe(Kind<GoalObject>& k);

private:
    void StoreBonusTileCount();
    void ShowVictoryText();
};

}  // namespace ember
