// Keyboard focus and hover on the UI, run each frame right after the pointer pass. Tab (Shift+Tab
// back) moves the focus over the active, interactable buttons and toggles in reading order; the
// arrow keys move it too, unless the board took the arrows last frame (keyboard play selects
// pieces with them). Enter or Space presses the focused widget and is used up by it, so that
// nothing else acts on the same key. Moving the mouse hands control back to it. The widget under
// a free mouse and the focused one are marked `highlighted` for drawing.
#pragma once

#include "platform/ref.h"

namespace ember {

class World;
class Behaviour;

class UIFocus {
public:
    void Run(World& world);
    Behaviour* Focused() const { return focused_.Get(); }
    // The board's keyboard control takes the arrows (called in its frame step).
    void ClaimArrows() { arrowsClaimed_ = true; }

private:
    Ref<Behaviour> focused_;
    bool arrowsClaimed_ = false;
    bool mouseSeen_ = false;
    float lastMouseX_ = 0, lastMouseY_ = 0;
};

}  // namespace ember
