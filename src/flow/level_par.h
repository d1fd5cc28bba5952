// The level's par: the fewest slides that win it, as the solver proved (scripts/level-table
// writes it into each level's scene). 0 means the level has none.
#pragma once

#include "platform/behaviour.h"
#include "platform/registry.h"

namespace ember {

class World;

class LevelPar : public Behaviour {
public:
    int myPar = 0;

    // The par of the level live in the world; 0 without one.
    static int Of(World& aWorld);
    static void Describe(Kind<LevelPar>& k);
};

}  // namespace ember
