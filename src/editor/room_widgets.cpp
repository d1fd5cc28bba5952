/*
 * Places nodes by their lower left corner within the parent and sets text and colour for both
 * pages, passing over null nodes and, for text and colour, nodes without such a widget.
 */
#include "editor/room_widgets.h"

#include "platform/node.h"
#include "platform/ui.h"

namespace ember::room_widgets {

void Place(Node* n, float x, float y, float w, float h) {
    if (!n) return;
    auto* r = n->GetBehaviour<UIRect>();
    r->anchorMin = r->anchorMax = r->pivot = {0, 0};
    r->anchoredPosition = {x, y};
    r->sizeDelta = {w, h};
}

void PlaceRow(const std::vector<Node*>& nodes, float x, float y, float w, float h) {
    if (nodes.empty()) return;
    // Gaps come off first: were kGap 10, three nodes over 320 would get 100 each.
    float each = (w - kGap * static_cast<float>(nodes.size() - 1)) / static_cast<float>(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) Place(nodes[i], x + static_cast<float>(i) * (each + kGap), y, each, h);
}

UIText* TextOf(Node* n) {
    if (!n) return nullptr;
    if (auto* t = n->GetBehaviour<UIText>()) return t;
    Node* label = n->FindChild("Label");
    return label ? label->GetBehaviour<UIText>() : nullptr;
}

void SetText(Node* n, const std::string& text) {
    if (UIText* t = TextOf(n)) t->text = text;
}

void SetColor(Node* n, Rgba c) {
    if (auto* img = n ? n->GetBehaviour<UIImage>() : nullptr) img->color = c;
}

}  // namespace ember::room_widgets
