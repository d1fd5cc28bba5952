// The runner as the fire sees it, found through the world's lookups: character/'s
// CharacterMoveScript.
#pragma once

#include "platform/behaviour.h"

namespace ember {

class FireRunner : public Behaviour {
public:
    // Back onto the start object, ready for a new run.
    virtual void StopPlayerSimulation() = 0;
    // This run is lost: the fire may not win it.
    virtual bool RunIsLost() const = 0;
};

}  // namespace ember
