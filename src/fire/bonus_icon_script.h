// One bonus icon of a level button; its "taken" mark starts hidden.
#pragma once

#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace ember {

class Node;

class BonusIconScript : public Behaviour {
public:
    Ref<Node> myBonusTaken;

    static void Describe(Kind<BonusIconScript>& k);
};

}  // namespace ember
