// SDL events to the platform's input: the primary mouse button and position, touches (touch 0
// is the finger that went down first; phases began, moved, stationary, ended) and Escape, in
// screen pixels from the bottom left with y up. Also the window's own keys: F11 (full screen)
// and closing the window.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/input.h"

namespace ember::gl {

class GlWindow;

class SdlInput {
public:
    // Reads every pending event into `input` (the frame's edges start cleared by the world).
    void Poll(GlWindow& window, InputState& input);
    bool QuitRequested() const { return quit_; }

private:
    struct Finger {
        int64_t sdlId;
        int id;  // small number handed to the game, reused after the finger lifts
        Vec2 position;
        TouchPhase phase;
    };
    Vec2 ToScreen(GlWindow& window, float windowX, float windowY) const;
    int FreeFingerId() const;

    std::vector<Finger> fingers_;  // in the order they went down
    bool quit_ = false;
};

}  // namespace ember::gl
