/*
 * Rebuilds the highlight flags each frame from two remembered widgets, the hovered and the focused
 * one. Run clears the flags, drops a focus that no longer holds, lets mouse and touch override it,
 * and then handles Tab, hover and the press in that order. The press comes last because it may
 * destroy the widgets involved.
 */
#include "platform/ui_focus.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/input.h"
#include "platform/node.h"
#include "platform/ui.h"
#include "platform/ui_input.h"
#include "platform/world.h"

namespace ember {

namespace {

// A raw pointer and a rectangle computed once for sorting, good only within a single MoveFocus
// call.
struct Widget {
    Behaviour* b;
    ScreenRect r;
};

// Other kinds, sliders among them, give false and so get neither focus nor hover highlight here.
bool Interactable(const Behaviour& b) {
    if (auto* button = dynamic_cast<const UIButton*>(&b)) return button->interactable;
    if (auto* toggle = dynamic_cast<const UIToggle*>(&b)) return toggle->interactable;
    return false;
}

void SetHighlighted(Behaviour* b, bool on) {
    if (auto* button = dynamic_cast<UIButton*>(b)) button->highlighted = on;
    if (auto* toggle = dynamic_cast<UIToggle*>(b)) toggle->highlighted = on;
}

// Rows from the top of the screen down, left to right within a row.
std::vector<Widget> FocusOrder(World& world) {
    std::vector<Widget> out;
    auto add = [&](Behaviour* b) {
        auto* rect = b->GetNode().GetBehaviour<UIRect>();
        // Without a rectangle a widget has no place in the reading order.
        if (!rect || !Interactable(*b)) return;
        out.push_back({b, rect->ScreenRectangle()});
    };
    for (UIButton* b : world.FindBehaviours<UIButton>())
        if (b->IsActiveAndEnabled()) add(b);
    for (UIToggle* t : world.FindBehaviours<UIToggle>())
        if (t->IsActiveAndEnabled()) add(t);
    // Centres no further apart than half the smaller height share a row. With heights 40 and 60,
    // centres at 300 and 285 are one row and go by x; at 300 and 275 the higher one comes first,
    // since y grows upwards.
    std::stable_sort(out.begin(), out.end(), [](const Widget& a, const Widget& b) {
        float ay = a.r.y + a.r.h / 2, by = b.r.y + b.r.h / 2;
        if (std::fabs(ay - by) > std::min(a.r.h, b.r.h) / 2) return ay > by;
        return a.r.x < b.r.x;
    });
    return out;
}

}  // namespace

void UIFocus::Run(World& world) {
    InputState& in = world.Input();
    for (UIButton* b : world.FindBehaviours<UIButton>(true)) b->highlighted = false;
    for (UIToggle* t : world.FindBehaviours<UIToggle>(true)) t->highlighted = false;
    // Only the focused widget is checked each frame; the reading order is sorted when Tab asks.
    if (Behaviour* f = focused_.Get(); f && (f->IsDestroyed() || !f->IsActiveAndEnabled() ||
                                             !Interactable(*f) || !f->GetNode().GetBehaviour<UIRect>()))
        focused_.Reset();
    // The first frame has no earlier position to compare with, so it does not count as a move.
    bool mouseMoved = mouseSeen_ && (in.mousePosition.x != lastMouseX_ || in.mousePosition.y != lastMouseY_);
    mouseSeen_ = true;
    lastMouseX_ = in.mousePosition.x;
    lastMouseY_ = in.mousePosition.y;
    if (mouseMoved || in.mousePressed || !in.touches.empty()) focused_.Reset();
    if (in.Pressed(Key::Tab)) MoveFocus(world, in.Held(Key::Shift) ? -1 : 1);

    if (in.mouseHeld || !in.touches.empty()) {
        hovered_.Reset();
        // This value makes the next free frame do a hit test even if the mouse has not moved.
        hoverVersion_ = UINT64_MAX;
    } else if (mouseMoved || hoverVersion_ != world.BehaviourListVersion()) {
        hovered_ = HitTestUI(world, in.mousePosition);
        hoverVersion_ = world.BehaviourListVersion();
    }
    // The hit test may return a slider, and a remembered widget may since have been turned off, so
    // both are checked now.
    if (Behaviour* hovered = hovered_.Get(); hovered && hovered->IsActiveAndEnabled() && Interactable(*hovered))
        SetHighlighted(hovered, true);
    Behaviour* focused = focused_.Get();
    if (!focused) return;
    SetHighlighted(focused, true);
    if (!in.Pressed(Key::Enter) && !in.Pressed(Key::Space)) return;
    // Both keys are cleared before the press, whichever was down, so the frame steps that follow
    // see neither.
    in.keyPressed[static_cast<size_t>(Key::Enter)] = false;
    in.keyPressed[static_cast<size_t>(Key::Space)] = false;
    // The press may destroy the widget or load a scene; nothing here touches it afterwards.
    if (auto* b = dynamic_cast<UIButton*>(focused)) {
        b->Click();
    } else if (auto* t = dynamic_cast<UIToggle*>(focused)) {
        t->SetIsOn(!t->isOn);
    }
}

// Only the sign of `step` counts. The highlight is moved here as well, so a call made after Run
// shows at once.
void UIFocus::MoveFocus(World& world, int step) {
    if (step == 0) return;  // called every frame; the order is sorted only for a real step
    std::vector<Widget> widgets = FocusOrder(world);
    int n = static_cast<int>(widgets.size());
    if (n == 0) return;
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (widgets[i].b == focused_.Get()) at = i;
    if (Behaviour* old = focused_.Get()) SetHighlighted(old, false);
    // Adding n keeps the remainder from going negative: with 3 widgets, one step back from 0 is (0
    // - 1 + 3) % 3 = 2.
    at = at < 0 ? (step > 0 ? 0 : n - 1) : (at + (step > 0 ? 1 : -1) + n) % n;
    focused_ = widgets[at].b;
    SetHighlighted(widgets[at].b, true);
}

}  // namespace ember
