// The pointer on the UI: each frame, before the frame steps, the world hands the mouse and touch 0
// to this pass. It finds the top-most widget under a press (higher sortOrder first, then later in
// the hierarchy), shows a button's press state, clicks a button when the pointer is released inside
// it, flips a toggle the same way and drags a slider's value. It only reads the input: behaviours
// that watch the pointer (the board control) still see every press.
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/ref.h"

namespace ember {

class World;
class Behaviour;
class UIButton;

class UIPointer {
public:
    void Run(World& world);
    // The widget held by the pointer now (a button, toggle or slider), or none.
    Behaviour* Held() const { return held_.Get(); }

private:
    Ref<Behaviour> held_;
    bool down_ = false;
};

// The widget (button, toggle or slider) a press at `point` reaches, or null: the top-most UI
// rectangle under it that is a widget or a raycast-target image, passed up to the nearest widget
// on it or above it. An image with no widget above it blocks what lies below.
Behaviour* HitTestUI(World& world, Vec2 point);

// Buttons for tests and input scripts: by node path ("Canvas/Menu/Start", or its tail) or by node
// name; active buttons are preferred.
UIButton* FindButtonByPath(World& world, const std::string& path);
UIButton* FindButtonByName(World& world, const std::string& name);
// The centre of the button's rectangle on screen, in pixels.
Vec2 ButtonScreenCentre(const UIButton& button);

}  // namespace ember
