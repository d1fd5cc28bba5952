// Pointer and key state for one frame, fed by a frontend (SDL) or by an input script.
// Screen coordinates are pixels with the origin at the bottom left, y up.
#pragma once

#include <vector>

#include "platform/math.h"

namespace ember {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// Keys beyond Escape that the game reads: its shortcuts.
enum class Key { Backspace, Z, Y };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

struct InputState {
    std::vector<Touch> touches;  // touch 0 first; ended touches are dropped the next frame
    bool mouseHeld = false;      // primary button
    bool mousePressed = false;   // went down this frame
    bool mouseReleased = false;  // went up this frame
    Vec2 mousePosition;
    bool escapePressed = false;  // went down this frame
    bool ctrlHeld = false;       // either Control key
    std::vector<Key> keysPressed;  // went down this frame

    int TouchCount() const { return static_cast<int>(touches.size()); }
    bool KeyPressed(Key k) const {
        for (Key p : keysPressed)
            if (p == k) return true;
        return false;
    }
    // Clears the "this frame" edges; called by the world after each frame.
    void EndFrame() {
        mousePressed = mouseReleased = escapePressed = false;
        keysPressed.clear();
    }
};

}  // namespace ember
