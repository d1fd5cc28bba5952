// The camera as a run drives it, found through the world's lookups: camera/'s
// CameraFollowScript follows the runner while the fire burns and goes back when it stops.
#pragma once

#include "platform/behaviour.h"

namespace ember {

class RunCamera : public Behaviour {
public:
    virtual void FollowCharacter(bool aShouldFollow) = 0;
    virtual void ResetCamera(bool aShouldReset) = 0;
    // The camera where the player arranged the board, taken as a run starts; a stop eases the
    // camera back there.
    virtual void RememberArrangingView() = 0;
    virtual void ReturnToArrangingView() = 0;
};

}  // namespace ember
