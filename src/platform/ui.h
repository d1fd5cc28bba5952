// The UI model: roots (canvases sized from the view), rectangles with anchors, pivot and anchored
// position (and variants of them for narrow or short canvases), images, text labels, buttons,
// toggles and sliders. Buttons and toggles call
// operations by name through bindings set in scene files. Frontends draw it; the pointer hit test
// lives here so that headless runs press buttons exactly as a player does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/registry.h"

namespace ember {

// A picture by name: content/textures/<name>.png.
struct Sprite {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const Sprite& o) const { return name == o.name; }
};

template <>
struct FieldCodec<Sprite> {
    static const char* TypeName() { return "sprite name"; }
    static std::string Read(const Value& v, Sprite& out, FieldContext&) {
        if (v.IsNull()) {
            out = {};
            return "";
        }
        if (!v.IsString()) return std::string("expected a sprite name, found a ") + v.TypeName();
        out.name = v.AsString();
        return "";
    }
    static Value Write(const Sprite& s) { return s.name; }
};

// "Call this operation on that node", set in a scene file:
//   {"target": "Canvas/Menu", "operation": "GoToSettings", "argument": ""}
// `kind` is optional: without it the first behaviour on the node that has the operation is used.
struct Binding {
    std::string targetPath;
    Ref<Node> target;
    std::string kind;
    std::string operation;
    std::string argument;
    // Calls it; false (and an error in the log) when the target or operation is gone.
    bool Invoke(World& world) const;
};

template <>
struct FieldCodec<Binding> {
    static const char* TypeName() { return "binding"; }
    static std::string Read(const Value& v, Binding& out, FieldContext& ctx);
    static Value Write(const Binding& b);
};

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;  // pixels, bottom left
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// A canvas whose reference unit is one CSS pixel (docs/ui-sizing.md): buttons keep their
// physical size on every screen, and the layout adapts to the canvas's shape through variants.
class UIRoot : public Behaviour {
public:
    // The desktop look: a window of unknown density that is not shaped like a phone shows this
    // many reference units (the smaller ratio wins).
    Vec2 referenceResolution{1280, 720};
    int sortOrder = 0;  // higher draws on top
    // Pixels per reference unit: pixels per CSS pixel, shrunk only where the safe area would
    // hold less than 360 units on its short side.
    float ScaleFactor() const;
    // The safe area of the view, in pixels and in reference units.
    ScreenRect SafeArea() const;
    Vec2 CanvasSize() const;
    static void Describe(Kind<UIRoot>& k);
};

// Where a rectangle sits in its parent: the fields a rectangle and its variants share.
struct UILayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;     // the parent's reference units
    Vec2 sizeDelta{100, 100};  // own reference units
    float scale = 1;           // own units per parent unit, for this rectangle and all below it
};

class UIRect : public Behaviour {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;        // reference units of the parent
    Vec2 sizeDelta{100, 100};     // reference units
    float scale = 1;              // for this rectangle and everything below it
    bool mirrored = false;        // left and right swapped (the left-handed layout)
    // Laid out against the whole view, whatever its parent: a backdrop that runs under the notch.
    // Every other top-level rectangle is laid out in the view's safe area.
    bool underSafeArea = false;
    // Where it lies on screen, through its parent rectangles up to the UI root, in the layout
    // that the canvas's shape picks (a variant, else its own fields).
    ScreenRect ScreenRectangle() const;
    // Pixels per reference unit of this rectangle (text and corners are drawn at this scale).
    float EffectiveScale() const;
    UILayout ActiveLayout() const;
    static void Describe(Kind<UIRect>& k);

private:
    const UIRect* ParentRect() const;
    float ParentScale() const;
};

// Another layout of the rectangle on the same node, used while the root's canvas is at most
// `maxWidth` wide and `maxHeight` tall (reference units; 0 means any). The first variant that
// applies wins; none, and the rectangle's own fields hold.
class UIRectVariant : public Behaviour {
public:
    float maxWidth = 0;
    float maxHeight = 0;
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    float scale = 1;
    bool AppliesTo(Vec2 canvas) const;
    UILayout Layout() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, scale}; }
    static void Describe(Kind<UIRectVariant>& k);
};

class UIImage : public Behaviour {
public:
    Sprite sprite;
    Rgba color{1, 1, 1, 1};
    bool raycastTarget = true;
    static void Describe(Kind<UIImage>& k);
};

class UIText : public Behaviour {
public:
    std::string text;
    Rgba color{1, 1, 1, 1};
    float fontSize = 32;  // reference units
    int alignment = 1;    // 0 left, 1 centre, 2 right
    static void Describe(Kind<UIText>& k);
};

class UIButton : public Behaviour {
public:
    std::vector<Binding> onClick;
    // A button made in code: what it does, called after the bindings.
    std::function<void()> onClickAction;
    bool interactable = true;
    void Click();
    bool pressed = false;  // held down by the pointer now (for drawing)
    bool highlighted = false;  // under a free mouse or the keyboard focus (for drawing)
    static void Describe(Kind<UIButton>& k);
};

class UIToggle : public Behaviour {
public:
    bool isOn = false;
    std::vector<Binding> onValueChanged;
    bool interactable = true;
    void SetIsOn(bool on);  // calls the bindings when the value changes
    bool highlighted = false;  // under a free mouse or the keyboard focus (for drawing)
    static void Describe(Kind<UIToggle>& k);
};

class UISlider : public Behaviour {
public:
    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    static void Describe(Kind<UISlider>& k);
};

}  // namespace ember
