/*
 * Turns one pointer into clicks, toggle flips and slider drags, and finds buttons by path or name.
 * UIPointer::Run picks a widget with HitTestUI when the pointer goes down and keeps it in held_
 * until the pointer is up, so a gesture belongs to the widget it began on. A click needs the
 * release to fall inside that widget while it is still interactable. The hit test keeps no state,
 * which lets the focus pass use it for hovering too.
 */
#include "platform/ui_input.h"

#include <functional>

#include "platform/node.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ember {

namespace {

struct Pointer {
    bool pressed = false;   // went down this frame
    bool held = false;
    bool released = false;  // went up this frame
    Vec2 position;
};

// Touch 0 when there is one, else the mouse.
Pointer ReadPointer(const InputState& in) {
    Pointer p;
    if (!in.touches.empty()) {
        const Touch& t = in.touches.front();
        p.position = t.position;
        p.pressed = t.phase == TouchPhase::Began;
        p.released = t.phase == TouchPhase::Ended;
        // Every phase but Ended counts as held, the first one included.
        p.held = !p.released;
        return p;
    }
    p.position = in.mousePosition;
    p.pressed = in.mousePressed;
    p.held = in.mouseHeld;
    p.released = in.mouseReleased;
    return p;
}

Behaviour* WidgetOn(const Node& n) {
    // A disabled widget is passed over, so the search can go on to another kind on the node or to
    // a parent.
    if (auto* b = n.GetBehaviour<UIButton>(); b && b->IsEnabled()) return b;
    if (auto* t = n.GetBehaviour<UIToggle>(); t && t->IsEnabled()) return t;
    if (auto* s = n.GetBehaviour<UISlider>(); s && s->IsEnabled()) return s;
    return nullptr;
}

bool Catches(const Node& n) {
    if (WidgetOn(n)) return true;
    auto* img = n.GetBehaviour<UIImage>();
    return img && img->IsEnabled() && img->raycastTarget;
}

bool Interactable(const Behaviour& w) {
    if (auto* b = dynamic_cast<const UIButton*>(&w)) return b->interactable;
    if (auto* t = dynamic_cast<const UIToggle*>(&w)) return t->interactable;
    // Sliders end up here and can always be dragged.
    return true;
}

bool Inside(const Behaviour& w, Vec2 p) {
    auto* rect = w.GetNode().GetBehaviour<UIRect>();
    return rect && rect->ScreenRectangle().Contains(p);
}

void SetSliderFrom(UISlider& s, Vec2 p) {
    auto* rect = s.GetNode().GetBehaviour<UIRect>();
    if (!rect) return;
    ScreenRect r = rect->ScreenRectangle();
    // Clamping pins the value at an end when the drag leaves the rectangle. With x 100 and width
    // 200, a pointer at 150 gives 0.25, or 2.5 on a range of 0 to 10. No width gives minValue.
    float t = r.w > 0 ? Clamp01((p.x - r.x) / r.w) : 0;
    s.value = s.minValue + (s.maxValue - s.minValue) * t;
}

void SetPressed(Behaviour* w, bool on) {
    if (auto* b = dynamic_cast<UIButton*>(w)) b->pressed = on;
}

}  // namespace

Behaviour* HitTestUI(World& world, Vec2 point) {
    const Node* best = nullptr;
    int bestOrder = 0;
    // Depth first in hierarchy order: a later hit of the same sortOrder lies on top.
    std::function<void(const Node&, const UIRoot*)> visit = [&](const Node& n, const UIRoot* root) {
        // An inactive node hides its whole subtree from the pointer.
        if (!n.ActiveSelf()) return;
        // A nested root replaces the outer one, so its own sortOrder ranks what is below it.
        if (auto* r = n.GetBehaviour<UIRoot>(); r && r->IsEnabled()) root = r;
        if (root) {
            auto* rect = n.GetBehaviour<UIRect>();
            if (rect && Catches(n) && rect->ScreenRectangle().Contains(point) &&
                (!best || root->sortOrder >= bestOrder)) {
                best = &n;
                bestOrder = root->sortOrder;
            }
        }
        for (int i = 0; i < n.ChildCount(); ++i) visit(*n.Child(i), root);
    };
    for (const auto& r : world.Roots()) visit(*r, nullptr);
    // The hit may be an image inside a button, so the search climbs to the widget that owns it.
    // The node with the UIRoot is still tested before the climb stops.
    for (const Node* n = best; n; n = n->Parent()) {
        if (Behaviour* w = WidgetOn(*n)) return w;
        if (n->GetBehaviour<UIRoot>()) break;
    }
    return nullptr;
}

void UIPointer::Run(World& world) {
    Pointer p = ReadPointer(world.Input());
    Behaviour* held = held_.Get();
    // A widget that was switched off or destroyed during the press loses it, so the release cannot
    // click it.
    if (held && (held->IsDestroyed() || !held->IsActiveAndEnabled())) {
        SetPressed(held, false);
        held_.Reset();
        held = nullptr;
    }
    // The second test catches a pointer that is already down without a press having been seen,
    // such as a touch first met after Began.
    if (p.pressed || (p.held && !down_)) {
        SetPressed(held, false);
        held = HitTestUI(world, p.position);
        if (held && !Interactable(*held)) held = nullptr;
        held_ = held;
        if (auto* s = dynamic_cast<UISlider*>(held)) SetSliderFrom(*s, p.position);
    } else if (held && p.held) {
        // Being inside is not tested here, so a drag goes on beyond the slider's edges.
        if (auto* s = dynamic_cast<UISlider*>(held)) SetSliderFrom(*s, p.position);
    }
    down_ = p.held && !p.released;
    if (!held) return;
    bool inside = Inside(*held, p.position);
    // The pressed look goes when the pointer slides off and returns when it slides back on.
    SetPressed(held, down_ && inside);
    if (down_) return;
    held_.Reset();
    // A pointer that vanishes without a release, such as a touch dropped from the list, clicks
    // nothing.
    if (!p.released || !inside || !Interactable(*held)) return;
    // The click may destroy the widget or load a scene; nothing here touches it afterwards.
    if (auto* b = dynamic_cast<UIButton*>(held)) {
        b->Click();
    } else if (auto* t = dynamic_cast<UIToggle*>(held)) {
        t->SetIsOn(!t->isOn);
    }
}

namespace {

UIButton* FindButton(World& world, const std::function<bool(const Node&)>& match) {
    UIButton* inactive = nullptr;
    for (UIButton* b : world.FindBehaviours<UIButton>(true)) {
        if (!match(b->GetNode())) continue;
        // The first active match ends the search; the first inactive one is only a fallback.
        if (b->GetNode().ActiveInHierarchy()) return b;
        if (!inactive) inactive = b;
    }
    return inactive;
}

}  // namespace

UIButton* FindButtonByPath(World& world, const std::string& path) {
    if (UIButton* b = FindButton(world, [&](const Node& n) { return n.PathName() == path; }))
        return b;
    // The leading slash makes the tail start at a whole node name: "Menu/Start" fits
    // "Canvas/Menu/Start" but not "Canvas/SubMenu/Start". An exact match, even an inactive one,
    // has already won by now.
    std::string tail = "/" + path;
    return FindButton(world, [&](const Node& n) {
        std::string full = n.PathName();
        return full.size() > tail.size() && full.compare(full.size() - tail.size(), tail.size(), tail) == 0;
    });
}

UIButton* FindButtonByName(World& world, const std::string& name) {
    return FindButton(world, [&](const Node& n) { return n.name == name; });
}

Vec2 ButtonScreenCentre(const UIButton& button) {
    auto* rect = button.GetNode().GetBehaviour<UIRect>();
    // Without a UIRect the result is the zero point, which looks like a real position to the
    // caller.
    if (!rect) return {};
    ScreenRect r = rect->ScreenRectangle();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace ember
