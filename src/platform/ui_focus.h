// Keyboard focus and hover on the UI, run each frame right after the pointer pass. Tab (Shift+Tab
// back) moves the focus over the active, interactable buttons and toggles in reading order; the
// game moves it with the arrow keys where the board does not take them (MoveFocus). Enter or
// Space presses the focused widget and is used up by it, so that nothing else acts on the same
// key. Moving the mouse hands control back to it. The widget under a free mouse and the focused
// one are marked `highlighted` for drawing.
#pragma once

#include <cstdint>

#include "platform/ref.h"

namespace ember {

class World;
class Behaviour;

class UIFocus {
public:
    void Run(World& world);
    Behaviour* Focused() const { return focused_.Get(); }
    // One step forward (+1) or back (-1) in reading order; from no focus, the first or the last.
    void MoveFocus(World& world, int step);

private:
    Ref<Behaviour> focused_;
    // The widget under a still mouse, found again only when the mouse moves or the UI's
    // behaviours change: a hit test walks the whole UI.
    Ref<Behaviour> hovered_;
    uint64_t hoverVersion_ = UINT64_MAX;
    bool mouseSeen_ = false;
    float lastMouseX_ = 0, lastMouseY_ = 0;
};

}  // namespace ember
