#include "platform/ui.h"

#include <algorithm>

#include "platform/node.h"
#include "platform/world.h"

namespace ember {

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
            op->call(*b, argument);
            return true;
        }
    }
    world.Log().Error("binding to \"" + targetPath + "\": no operation \"" + operation + "\"");
    return false;
}

std::string FieldCodec<Binding>::Read(const Value& v, Binding& out, FieldContext& ctx) {
    if (!v.IsRecord()) return std::string("expected a binding record, found a ") + v.TypeName();
    const Value* target = v.Find("target");
    const Value* op = v.Find("operation");
    if (!target || !target->IsString()) return "binding: \"target\" must be a node path";
    if (!op || !op->IsString()) return "binding: \"operation\" must be a name";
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
            out.argument = std::to_string(a->AsNumber());
        } else if (a->IsBool()) {
            out.argument = a->AsBool() ? "true" : "false";
        } else {
            return "binding: \"argument\" must be a string, number or bool";
        }
    }
    Binding* slot = &out;
    std::string opName = out.operation, kindName = out.kind;
    ctx.DeferNode(out.targetPath, [slot, opName, kindName](Node& n) -> std::string {
        // The operation must exist on the node (unless the kind is named and added later).
        for (auto& b : n.Behaviours()) {
            if (!kindName.empty() && b->KindName() != kindName) continue;
            const KindInfo* k = KindRegistry::Get().Find(b->KindName());
            if (k && k->FindOperation(opName)) {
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

void UIRoot::Describe(Kind<UIRoot>& k) {
    k.Field("referenceResolution", &UIRoot::referenceResolution);
    k.Field("sortOrder", &UIRoot::sortOrder);
}
EMBER_REGISTER_KIND(UIRoot);

float UIRoot::ScaleFactor() const {
    Vec2 s = GetWorld().ScreenSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    return std::min(s.x / referenceResolution.x, s.y / referenceResolution.y);
}

void UIRect::Describe(Kind<UIRect>& k) {
    k.Field("anchorMin", &UIRect::anchorMin);
    k.Field("anchorMax", &UIRect::anchorMax);
    k.Field("pivot", &UIRect::pivot);
    k.Field("anchoredPosition", &UIRect::anchoredPosition);
    k.Field("sizeDelta", &UIRect::sizeDelta);
}
EMBER_REGISTER_KIND(UIRect);

ScreenRect UIRect::ScreenRectangle() const {
    const Node& n = GetNode();
    ScreenRect parent;
    float scale = 1;
    const Node* p = n.Parent();
    UIRect* parentRect = nullptr;
    for (; p; p = p->Parent()) {
        if ((parentRect = p->GetBehaviour<UIRect>())) break;
        if (auto* root = p->GetBehaviour<UIRoot>()) {
            scale = root->ScaleFactor();
            break;
        }
    }
    if (parentRect) {
        parent = parentRect->ScreenRectangle();
        for (const Node* q = p; q; q = q->Parent())
            if (auto* root = q->GetBehaviour<UIRoot>()) {
                scale = root->ScaleFactor();
                break;
            }
    } else {
        Vec2 s = GetWorld().ScreenSize();
        parent = {0, 0, s.x, s.y};
        if (auto* root = n.GetBehaviourInParent<UIRoot>()) scale = root->ScaleFactor();
    }
    float ax0 = parent.x + parent.w * anchorMin.x, ax1 = parent.x + parent.w * anchorMax.x;
    float ay0 = parent.y + parent.h * anchorMin.y, ay1 = parent.y + parent.h * anchorMax.y;
    float w = (ax1 - ax0) + sizeDelta.x * scale;
    float h = (ay1 - ay0) + sizeDelta.y * scale;
    // The pivot sits at the anchors' reference point plus the anchored position.
    float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x * scale;
    float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y * scale;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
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

void UIButton::Click() {
    if (!interactable) return;
    auto bindings = onClick;  // a click may destroy this button
    World& w = GetWorld();
    for (const auto& b : bindings) b.Invoke(w);
}

void UIButton::Describe(Kind<UIButton>& k) {
    k.Field("onClick", &UIButton::onClick);
    k.Field("interactable", &UIButton::interactable);
    k.Operation("Click", &UIButton::Click);
}
EMBER_REGISTER_KIND(UIButton);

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
