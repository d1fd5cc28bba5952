// The UI part of the draw list: images (9-sliced for the panel and button pictures), text,
// buttons that darken while pressed and fade when not interactable, toggles with their box and
// check, and sliders with a track, a filled part and a knob.
#include <algorithm>
#include <string>

#include "frontend/gl/view_math.h"
#include "frontend/gl/world_draw_list.h"
#include "platform/node.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ember::gl {

namespace {

// Pictures drawn in nine slices, with their border in pixels of the picture.
float SliceBorder(const std::string& sprite) {
    // Matches the start of the name only: "panel_dark" is sliced, "dark_panel" is not. A border of
    // 0 makes the renderer stretch the whole picture.
    if (sprite.rfind("panel", 0) == 0 || sprite.rfind("button", 0) == 0) return 24;
    return 0;
}

// From a corner and a size to two opposite corners.
UiRect ToRect(const ScreenRect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }

// Appends one picture; items are drawn in list order, so a later call covers an earlier one. At
// scale 1 a border of 24 becomes 24 * 0.66, about 16 pixels; the floor of 0.25 keeps it at 6
// pixels or more on small screens.
void AddQuad(DrawList& out, UiRect rect, const std::string& texture, glm::vec4 color, float scale) {
    UiItem item;
    item.quad.rect = rect;
    item.quad.texture = texture;
    item.quad.color = color;
    item.quad.border = SliceBorder(texture);
    // Corners about 16 reference units big, whatever the picture's size.
    item.quad.borderScale = std::max(0.25f, scale * 0.66f);
    out.ui.push_back(std::move(item));
}

void AddToggle(DrawList& out, const UIToggle& toggle, UiRect r, float scale) {
    // The box is square and sits at the left end of the rectangle, centred in height: a rectangle
    // 30 high at scale 1 gets a box of 30, one 80 high a box of 48.
    float side = std::min(r.y1 - r.y0, 48 * scale);
    float cy = (r.y0 + r.y1) / 2;
    UiRect box{r.x0, cy - side / 2, r.x0 + side, cy + side / 2};
    glm::vec4 frame = toggle.interactable ? glm::vec4(1.0f, 0.86f, 0.6f, 1) : glm::vec4(0.6f, 0.55f, 0.5f, 0.6f);
    if (toggle.highlighted) {
        // A warm halo round the box under the mouse or the keyboard focus.
        float grow = 6 * scale;
        AddQuad(out, {box.x0 - grow, box.y0 - grow, box.x1 + grow, box.y1 + grow}, "panel",
                {1.0f, 0.6f, 0.2f, 0.55f}, scale);
    }
    // Comes after the halo, which would otherwise cover it; the check mark then goes over the box
    // in the same rectangle.
    AddQuad(out, box, "toggle_box", frame, scale);
    if (toggle.isOn) AddQuad(out, box, "check_mark", {1.0f, 0.7f, 0.25f, 1}, scale);
}

void AddSlider(DrawList& out, const UISlider& slider, UiRect r, float scale) {
    float range = slider.maxValue - slider.minValue;
    // Equal limits would divide by zero, so the knob then rests at the left end. Values outside
    // the limits are clamped to the ends.
    float t = range != 0 ? Clamp01((slider.value - slider.minValue) / range) : 0;
    float cy = (r.y0 + r.y1) / 2, half = std::max(4.0f, 8 * scale);
    float knob = std::min(r.y1 - r.y0, 40 * scale);
    // The knob's centre travels between points half a knob inside the rectangle, so the knob never
    // sticks out. With x from 0 to 240, a knob of 40 and t = 0.25, the centre runs from 20 to 220
    // and stands at 70.
    float x0 = r.x0 + knob / 2, x1 = r.x1 - knob / 2;
    float kx = x0 + (x1 - x0) * t;
    // Halving the scale keeps the border, about 8 pixels at scale 1, within half the track's
    // height.
    AddQuad(out, {x0 - half, cy - half, x1 + half, cy + half}, "panel", {0.1f, 0.07f, 0.05f, 0.85f}, scale * 0.5f);
    // Left out at the minimum, where it would show as a stub behind the knob.
    if (kx > x0) AddQuad(out, {x0 - half, cy - half, kx + half, cy + half}, "panel", {1.0f, 0.55f, 0.15f, 1}, scale * 0.5f);
    AddQuad(out, {kx - knob / 2, cy - knob / 2, kx + knob / 2, cy + knob / 2}, "slider_knob",
            {1.0f, 0.9f, 0.75f, 1}, scale);
}

// A button that cannot be pressed: its fill greyed and faint, and every label on it faint too, so
// it never reads as live.
glm::vec4 Dimmed(glm::vec4 c, float alpha) {
    float grey = (c.r + c.g + c.b) / 3;
    glm::vec3 muted = glm::mix(glm::vec3(c), glm::vec3(grey), 0.7f) * 0.7f;
    return {muted, c.a * alpha};
}

void CollectNode(const Node& node, float scale, DrawList& out, bool dimmed = false) {
    if (!node.ActiveSelf()) return;
    const UIRect* rect = node.GetBehaviour<UIRect>();
    if (rect && rect->IsEnabled()) {
        UiRect r = ToRect(rect->ScreenRectangle());
        scale = rect->EffectiveScale();
        const UIButton* button = node.GetBehaviour<UIButton>();
        if (button && !button->interactable) dimmed = true;
        if (const UIImage* image = node.GetBehaviour<UIImage>(); image && image->IsEnabled()) {
            glm::vec4 c = ToGlm(image->color);
            if (dimmed) {
                c = Dimmed(c, 0.45f);
            } else if (button && button->pressed) {
                c = glm::vec4(glm::vec3(c) * 0.78f, c.a);
            } else if (button && button->highlighted) {
                c = glm::vec4(glm::min(glm::vec3(c) * 1.22f + 0.06f, glm::vec3(1.0f)), c.a);
            }
            AddQuad(out, r, image->sprite.name, c, scale);
        }
        if (const UIToggle* toggle = node.GetBehaviour<UIToggle>(); toggle && toggle->IsEnabled()) {
            AddToggle(out, *toggle, r, scale);
        }
        if (const UISlider* slider = node.GetBehaviour<UISlider>(); slider && slider->IsEnabled()) {
            AddSlider(out, *slider, r, scale);
        }
        if (const UIText* text = node.GetBehaviour<UIText>(); text && text->IsEnabled() && !text->text.empty()) {
            UiItem item;
            item.isText = true;
            item.text.rect = r;
            item.text.text = text->text;
            item.text.size = text->fontSize * scale;
            item.text.color = dimmed ? Dimmed(ToGlm(text->color), 0.5f) : ToGlm(text->color);
            item.text.align = text->alignment == 0 ? TextAlign::Left
                              : text->alignment == 2 ? TextAlign::Right
                                                     : TextAlign::Center;
            out.ui.push_back(std::move(item));
        }
    }
    for (int i = 0; i < node.ChildCount(); ++i) CollectNode(*node.Child(i), scale, out, dimmed);
}

}  // namespace

// Replaces only the UI items and leaves the rest of the draw list alone.
void CollectUi(const World& world, DrawList& out) {
    out.ui.clear();
    std::vector<UIRoot*> roots = world.FindBehaviours<UIRoot>();
    // A stable sort keeps roots of equal order in the sequence the world gave them, so overlapping
    // roots do not swap places through sorting.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const UIRoot* a, const UIRoot* b) { return a->sortOrder < b->sortOrder; });
    for (const UIRoot* root : roots) {
        if (!root->IsEnabled()) continue;
        CollectNode(root->GetNode(), root->ScaleFactor(), out);
    }
}

}  // namespace ember::gl
