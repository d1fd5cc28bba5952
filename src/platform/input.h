// Pointer and key state for one frame, fed by a frontend (SDL) or by an input script.
// Screen coordinates are pixels with the origin at the bottom left, y up.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/math.h"

namespace ember {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// The keys the game plays with besides Escape: arrows move a selection, Shift or Enter held with
// an arrow slides, Enter alone or Space lights, R resets, Tab moves the button focus; Backspace,
// Ctrl+Z and Ctrl+Y take slides back and forward.
enum class Key { Left, Right, Up, Down, Enter, Space, Shift, R, Tab, Backspace, Z, Y, Ctrl };
inline constexpr size_t kGameKeyCount = 13;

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
    // The keys of keyboard play: went down / went up this frame, and held now.
    std::array<bool, kGameKeyCount> keyPressed{};
    std::array<bool, kGameKeyCount> keyReleased{};
    std::array<bool, kGameKeyCount> keyHeld{};
    bool anyKeyPressed = false;  // any key at all went down this frame (Escape included)

    int TouchCount() const { return static_cast<int>(touches.size()); }
    bool Pressed(Key k) const { return keyPressed[static_cast<size_t>(k)]; }
    bool Released(Key k) const { return keyReleased[static_cast<size_t>(k)]; }
    bool Held(Key k) const { return keyHeld[static_cast<size_t>(k)]; }
    // A key goes down (held from now on) or up.
    void PressKey(Key k) {
        keyPressed[static_cast<size_t>(k)] = keyHeld[static_cast<size_t>(k)] = true;
        anyKeyPressed = true;
    }
    void ReleaseKey(Key k) {
        if (keyHeld[static_cast<size_t>(k)]) keyReleased[static_cast<size_t>(k)] = true;
        keyHeld[static_cast<size_t>(k)] = false;
    }
    // Clears the "this frame" edges; called by the world after each frame.
    void EndFrame() {
        mousePressed = mouseReleased = escapePressed = anyKeyPressed = false;
        keyPressed.fill(false);
        keyReleased.fill(false);
    }
};

}  // namespace ember
