// The sounds the floors below presentation/ play, without the sound manager's own header:
// presentation/'s SoundManager is the one live copy; `Current` reads as none where a scene has
// none (a test's board).
#pragma once

#include "platform/behaviour.h"
#include "platform/ref.h"

namespace ember {

class GameSounds : public Behaviour {
public:
    inline static Ref<GameSounds> Current;

    virtual void PlayBonusSound() = 0;
    virtual void PlayCompleteSound() = 0;
    // One of the fire's sounds, at random.
    virtual void PlayFireSound() = 0;
};

}  // namespace ember
