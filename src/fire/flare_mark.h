// A ring that flares when the chain is whole (the goal's and the fire bowl's): presentation/'s
// MarkPulse, found among a piece's children.
#pragma once

#include "platform/behaviour.h"

namespace ember {

class FlareMark : public Behaviour {
public:
    virtual void SetFlaring(bool aFlaring) = 0;
};

}  // namespace ember
