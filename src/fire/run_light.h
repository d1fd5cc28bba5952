// The scene's light as a run changes it, found through the world's lookups: presentation/'s
// SkyboxLightChanger fades to the run's light once the fire is lit.
#pragma once

#include "platform/behaviour.h"

namespace ember {

class RunLight : public Behaviour {
public:
    virtual void SetGameStarted(bool aIsStarted) = 0;
};

}  // namespace ember
