// Showing and hiding the in-game UI through the menu behaviour on its root, when it has one.
#pragma once

namespace ember {

class Node;

// Sets the active flag of every direct child of the in-game UI; nothing without a menu behaviour.
void ShowInGameUI(Node* aInGameUI, bool aShow);

}  // namespace ember
