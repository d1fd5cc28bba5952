// The sounds the floors below presentation/ play, without the sound manager's own header:
// presentation/'s SoundManager is each world's one live copy; `Of` reads none where a scene has
// none (a test's board).
#pragma once

#include "platform/behaviour.h"
#include "platform/ref.h"

namespace ember {

class World;

class GameSounds : public Behaviour {
public:
    // The world's sound manager: the first one to wake in it.
    static GameSounds* Of(World& aWorld);

    virtual void PlayBonusSound() = 0;
    virtual void PlayCompleteSound() = 0;
    // One of the fire's sounds, at random.
    virtual void PlayFireSound() = 0;

protected:
    // Makes this its world's sound manager unless another live one is; false then.
    bool Register();
};

}  // namespace ember
