// The widgets My rooms and the room editor make in code: their colours and spacing, and placing
// a widget in its page's units from the page's bottom left corner.
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"

namespace ember {

class Node;
class UIText;

namespace room_widgets {

inline const Rgba kTextColor{1, 0.93f, 0.8f, 1};
inline const Rgba kButton{0.78f, 0.4f, 0.16f, 1};
inline const Rgba kButtonMain{0.9f, 0.46f, 0.14f, 1};
inline const Rgba kButtonDark{0.45f, 0.24f, 0.13f, 1};
inline const Rgba kButtonChosen{1, 0.74f, 0.32f, 1};
inline constexpr float kGap = 6;
inline constexpr float kMargin = 8;
inline constexpr float kStatusHeight = 40;

void Place(Node* n, float x, float y, float w, float h);
// Lays a row of nodes side by side across [x, x + w).
void PlaceRow(const std::vector<Node*>& nodes, float x, float y, float w, float h);
// The text of a label, or of a button's "Label" child.
UIText* TextOf(Node* n);
void SetText(Node* n, const std::string& text);
void SetColor(Node* n, Rgba c);

}  // namespace room_widgets
}  // namespace ember
