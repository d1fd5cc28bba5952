// The chain as the board stands, shown while the player arranges: the tiles under every piece the
// fire would reach from the start object glow warm, and the goal's ring flares once the chain is
// complete (it reaches the goal and no water barrel). It walks the burn directions the way the
// forerunner does, without waits: where it goes, the fire goes. It sits on the game manager, so
// every level has it; it rests during a run, when the fire itself shows the way.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace ember {

class Node;
class Tile;
class World;

struct ChainReach {
    std::vector<Node*> pieces;  // parts with a burnable the fire reaches, in the order reached
    Node* waterBarrel = nullptr;  // the first water barrel it reaches (the runner would drown)
    bool reachesGoal = false;
    bool Complete() const { return reachesGoal && !waterBarrel; }
};

// The reach of the fire from the live start object as the board stands now.
ChainReach TraceChain(World& aWorld);

class ChainPreview : public Behaviour {
public:
    ChainReach myReach;

    void Frame() override;
    static void Describe(Kind<ChainPreview>& k);

private:
    void Show(bool aShow);
    std::vector<Ref<Tile>> myLitTiles;
};

}  // namespace ember
