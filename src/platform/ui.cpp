/*
 * Turns anchored rectangles into screen pixels and runs the bindings that buttons and toggles
 * hold. Scale flows down from UIRoot, which derives pixels per unit from the view, and each UIRect
 * multiplies in its own. Layout results are not stored: a query walks up the parents again, so it
 * follows the current view and fields. Bindings are read in two stages: the text fields at once,
 * the target node in a deferred callback that Invoke later relies on.
 */
#include "platform/ui.h"

#include <algorithm>

#include "platform/node.h"
#include "platform/world.h"

namespace ember {

// Tries the node's behaviours in order and calls the first live one that matches the kind and has
// the operation. The result tells only that a call was made, not what it achieved.
bool Binding::Invoke(World& world) const {
    Node* n = target.Get();
    if (!n) {
        world.Log().Error("binding to \"" + targetPath + "\": the node is gone");
        return false;
    }
    for (auto& b : n->Behaviours()) {
        if (b->IsDestroyed()) continue;
        if (!kind.empty() && b->KindName() != kind) continue;
        const KindInfo* k = KindRegistry::Get().Find(b->KindName());
        if (!k) continue;
        if (const OperationInfo* op = k->FindOperation(operation)) {
            // Nothing is read after the call but the return: the operation may change the very
            // list this loop walks.
            op->call(*b, argument);
            return true;
        }
    }
    world.Log().Error("binding to \"" + targetPath + "\": no operation \"" + operation + "\"");
    return false;
}

// An empty string means success, any other string is the error text. On an error `out` may already
// be partly filled.
std::string FieldCodec<Binding>::Read(const Value& v, Binding& out, FieldContext& ctx) {
    if (!v.IsRecord()) return std::string("expected a binding record, found a ") + v.TypeName();
    const Value* target = v.Find("target");
    const Value* op = v.Find("operation");
    if (!target || !target->IsString()) return "binding: \"target\" must be a node path";
    if (!op || !op->IsString()) return "binding: \"operation\" must be a name";
    // A misspelt optional key would otherwise pass unnoticed, so a key outside these four is an
    // error.
    for (const auto& [key, val] : v.AsRecord())
        if (key != "target" && key != "operation" && key != "kind" && key != "argument")
            return "binding: unknown field \"" + key + "\"";
    out.targetPath = target->AsString();
    out.operation = op->AsString();
    if (const Value* k = v.Find("kind")) {
        if (!k->IsString()) return "binding: \"kind\" must be a name";
        out.kind = k->AsString();
    }
    if (const Value* a = v.Find("argument")) {
        if (a->IsString()) {
            out.argument = a->AsString();
        } else if (a->IsNumber()) {
            // std::to_string writes six decimals: 2 reaches the operation as "2.000000", while the
            // string "2" stays "2".
            out.argument = std::to_string(a->AsNumber());
        } else if (a->IsBool()) {
            out.argument = a->AsBool() ? "true" : "false";
        } else {
            return "binding: \"argument\" must be a string, number or bool";
        }
    }
    // The deferred callback writes through this address, so the Binding must stay where it is
    // until that callback has run. The names are copied into the callback and have no such need.
    Binding* slot = &out;
    std::string opName = out.operation, kindName = out.kind;
    ctx.DeferNode(out.targetPath, [slot, opName, kindName](Node& n) -> std::string {
        // The operation must exist on the node (unless the kind is named and added later).
        for (auto& b : n.Behaviours()) {
            if (!kindName.empty() && b->KindName() != kindName) continue;
            const KindInfo* k = KindRegistry::Get().Find(b->KindName());
            if (k && k->FindOperation(opName)) {
                // The target is set only once an operation of that name is found, so a misspelt
                // one is reported here and not at the first click.
                slot->target = &n;
                return "";
            }
        }
        return "binding: node \"" + n.PathName() + "\" has no operation \"" + opName + "\"";
    });
    return "";
}

Value FieldCodec<Binding>::Write(const Binding& b) {
    return Value::Record{{"target", b.targetPath}, {"operation", b.operation},
                         {"argument", b.argument}};
}

// The quoted names are the keys of stored data: renaming a member is harmless, renaming its string
// changes the format.
void UIRoot::Describe(Kind<UIRoot>& k) {
    k.Field("referenceResolution", &UIRoot::referenceResolution);
    k.Field("sortOrder", &UIRoot::sortOrder);
}
EMBER_REGISTER_KIND(UIRoot);

namespace {
// The smallest canvas a layout has to fit: the short side of a small phone, in CSS pixels.
constexpr float kMinimumCanvas = 360;
}  // namespace

// With 3 pixels per CSS pixel and a safe area 900 pixels on its short side, 900 / 360 = 2.5 is the
// smaller, so the scale is 2.5 and the canvas is 360 units across. The result is above 0 in every
// case, which CanvasSize needs for its division.
float UIRoot::ScaleFactor() const {
    const ViewMetrics& view = GetWorld().View();
    float scale = PixelsPerCssPx(view, referenceResolution);
    ViewRect safe = SafeRect(view);
    float shortSide = std::min(safe.w, safe.h);
    // An empty safe area would pull the scale to 0 and so to the fallback of 1; skipping it keeps
    // the view's own density.
    if (shortSide > 0) scale = std::min(scale, shortSide / kMinimumCanvas);
    return scale > 0 ? scale : 1;
}

ScreenRect UIRoot::SafeArea() const {
    ViewRect r = SafeRect(GetWorld().View());
    return {r.x, r.y, r.w, r.h};
}

// A safe area of 1170 by 2340 pixels at scale 3 is a canvas of 390 by 780 units. Variants are
// chosen by this size, not by pixels.
Vec2 UIRoot::CanvasSize() const {
    ScreenRect r = SafeArea();
    float s = ScaleFactor();
    return {r.w / s, r.h / s};
}

void UIRect::Describe(Kind<UIRect>& k) {
    k.Field("anchorMin", &UIRect::anchorMin);
    k.Field("anchorMax", &UIRect::anchorMax);
    k.Field("pivot", &UIRect::pivot);
    k.Field("anchoredPosition", &UIRect::anchoredPosition);
    k.Field("sizeDelta", &UIRect::sizeDelta);
    k.Field("scale", &UIRect::scale);
    k.Field("mirrored", &UIRect::mirrored);
    k.Field("underSafeArea", &UIRect::underSafeArea);
}
EMBER_REGISTER_KIND(UIRect);

// Both limits must hold and both are inclusive: maxWidth 400 with maxHeight 0 takes a canvas of
// 400 by 900 but not one of 401 by 300.
bool UIRectVariant::AppliesTo(Vec2 canvas) const {
    return (maxWidth <= 0 || canvas.x <= maxWidth) && (maxHeight <= 0 || canvas.y <= maxHeight);
}

void UIRectVariant::Describe(Kind<UIRectVariant>& k) {
    k.Field("maxWidth", &UIRectVariant::maxWidth);
    k.Field("maxHeight", &UIRectVariant::maxHeight);
    k.Field("anchorMin", &UIRectVariant::anchorMin);
    k.Field("anchorMax", &UIRectVariant::anchorMax);
    k.Field("pivot", &UIRectVariant::pivot);
    k.Field("anchoredPosition", &UIRectVariant::anchoredPosition);
    k.Field("sizeDelta", &UIRectVariant::sizeDelta);
    k.Field("scale", &UIRectVariant::scale);
}
EMBER_REGISTER_KIND(UIRectVariant);

// The nearest rectangle above this one within its UI root (none for a top-level rectangle).
const UIRect* UIRect::ParentRect() const {
    // The rectangle is tested before the root, so a UIRect on the root's own node still counts as
    // a parent.
    for (const Node* p = GetNode().Parent(); p; p = p->Parent()) {
        if (const UIRect* r = p->GetBehaviour<UIRect>()) return r;
        if (p->GetBehaviour<UIRoot>()) return nullptr;
    }
    return nullptr;
}

// Pixels per reference unit of the parent: one walk up the rectangles, no layouts.
float UIRect::ParentScale() const {
    if (const UIRect* parent = ParentRect()) return parent->EffectiveScale();
    const UIRoot* root = GetNode().GetBehaviourInParent<UIRoot>();
    return root ? root->ScaleFactor() : 1;
}

// Chooses between the rectangle's own fields and its variants, then mirrors the choice. The first
// pass only looks for a variant, so that rectangles without one skip the canvas calculation.
UILayout UIRect::ActiveLayout() const {
    UILayout l{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, scale};
    const Node& n = GetNode();
    bool hasVariant = false;
    for (auto& b : n.Behaviours())
        if (dynamic_cast<const UIRectVariant*>(b.get()) && !b->IsDestroyed()) hasVariant = true;
    if (hasVariant) {
        const UIRoot* root = n.GetBehaviourInParent<UIRoot>();
        // Without a root a unit is one pixel, as in ParentScale, so the screen size serves as the
        // canvas.
        Vec2 canvas = root ? root->CanvasSize() : GetWorld().ScreenSize();
        for (auto& b : n.Behaviours()) {
            auto* v = dynamic_cast<const UIRectVariant*>(b.get());
            // Behaviour order decides between variants: one with tight limits has to come before
            // one with wide limits, or it is not reached.
            if (v && !b->IsDestroyed() && v->IsEnabled() && v->AppliesTo(canvas)) {
                l = v->Layout();
                break;
            }
        }
    }
    // Mirroring comes last so that it also turns a variant round. The anchors trade places to keep
    // min below max: 0.1 to 0.4 becomes 0.6 to 0.9.
    if (mirrored) {
        float min = l.anchorMin.x;
        l.anchorMin.x = 1 - l.anchorMax.x;
        l.anchorMax.x = 1 - min;
        l.pivot.x = 1 - l.pivot.x;
        l.anchoredPosition.x = -l.anchoredPosition.x;
    }
    return l;
}

float UIRect::EffectiveScale() const { return ParentScale() * ActiveLayout().scale; }

// Finds the parent area in pixels, places the anchors in it, adds the size and works back from the
// pivot to the bottom left corner. For a parent 1000 pixels wide at x 0, anchors 0 to 1,
// sizeDelta.x -20 and own scale 2, w is 1000 - 40 = 960; with pivot 0.5 and no offset, px is 500
// and x is 20.
ScreenRect UIRect::ScreenRectangle() const {
    ScreenRect parent;
    Vec2 s = GetWorld().ScreenSize();
    const UIRect* parentRect = ParentRect();
    // Only the area changes here; the scale below still comes from the parents.
    if (underSafeArea) {
        parent = {0, 0, s.x, s.y};
    } else if (parentRect) {
        parent = parentRect->ScreenRectangle();
    } else {
        ViewRect safe = SafeRect(GetWorld().View());
        parent = {safe.x, safe.y, safe.w, safe.h};
    }
    float parentScale = ParentScale();
    UILayout l = ActiveLayout();
    // Size uses this scale but the offset uses the parent's, so changing `scale` grows the
    // rectangle about its pivot without moving it.
    float own = parentScale * l.scale;
    float ax0 = parent.x + parent.w * l.anchorMin.x, ax1 = parent.x + parent.w * l.anchorMax.x;
    float ay0 = parent.y + parent.h * l.anchorMin.y, ay1 = parent.y + parent.h * l.anchorMax.y;
    float w = (ax1 - ax0) + l.sizeDelta.x * own;
    float h = (ay1 - ay0) + l.sizeDelta.y * own;
    // The pivot sits at the anchors' reference point plus the anchored position.
    float px = ax0 + (ax1 - ax0) * l.pivot.x + l.anchoredPosition.x * parentScale;
    float py = ay0 + (ay1 - ay0) * l.pivot.y + l.anchoredPosition.y * parentScale;
    return {px - w * l.pivot.x, py - h * l.pivot.y, w, h};
}

void UIImage::Describe(Kind<UIImage>& k) {
    k.Field("sprite", &UIImage::sprite);
    k.Field("color", &UIImage::color);
    k.Field("raycastTarget", &UIImage::raycastTarget);
}
EMBER_REGISTER_KIND(UIImage);

void UIText::Describe(Kind<UIText>& k) {
    k.Field("text", &UIText::text);
    k.Field("color", &UIText::color);
    k.Field("fontSize", &UIText::fontSize);
    k.Field("alignment", &UIText::alignment);
}
EMBER_REGISTER_KIND(UIText);

// Bindings run in list order, and one that fails does not stop the rest.
void UIButton::Click() {
    if (!interactable) return;
    auto bindings = onClick;  // a click may destroy this button
    auto action = onClickAction;
    // Fetched before the first binding runs, while this button surely still exists.
    World& w = GetWorld();
    for (const auto& b : bindings) b.Invoke(w);
    if (action) action();
}

// Click is registered as an operation, so a binding can press another button. onClickAction is a
// function set in code and has no field.
void UIButton::Describe(Kind<UIButton>& k) {
    k.Field("onClick", &UIButton::onClick);
    k.Field("interactable", &UIButton::interactable);
    k.Operation("Click", &UIButton::Click);
}
EMBER_REGISTER_KIND(UIButton);

// The value changes before the bindings run, so they read the new state, and a binding that sets
// the same value again ends at the first test. `interactable` is not consulted: callers that act
// for the player check it themselves.
void UIToggle::SetIsOn(bool on) {
    if (isOn == on) return;
    isOn = on;
    auto bindings = onValueChanged;
    World& w = GetWorld();
    for (const auto& b : bindings) b.Invoke(w);
}

void UIToggle::Describe(Kind<UIToggle>& k) {
    k.Field("isOn", &UIToggle::isOn);
    k.Field("onValueChanged", &UIToggle::onValueChanged);
    k.Field("interactable", &UIToggle::interactable);
}
EMBER_REGISTER_KIND(UIToggle);

void UISlider::Describe(Kind<UISlider>& k) {
    k.Field("value", &UISlider::value);
    k.Field("minValue", &UISlider::minValue);
    k.Field("maxValue", &UISlider::maxValue);
}
EMBER_REGISTER_KIND(UISlider);

}  // namespace ember
