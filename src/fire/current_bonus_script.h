// The bonuses collected in this visit of a level; lives on the in-game UI's root.
#pragma once

#include <cstdint>

#include "platform/behaviour.h"
#include "platform/registry.h"

namespace ember {

class Node;

class CurrentBonusScript : public Behaviour {
public:
    int32_t myCurrentBonus = 0;

    void AddOneBonus() { ++myCurrentBonus; }
    int32_t GetCurrentBonus() const { return myCurrentBonus; }
    void ResetCurrentBonus() { myCurrentBonus = 0; }

    // The run's count on the live in-game UI; none in a scene without one.
    static CurrentBonusScript* OfInGameUI(World& aWorld);

    void FirstFrame() override { myCurrentBonus = 0; }
    static void Describe(Kind<CurrentBonusScript>& k);
};

}  // namespace ember
