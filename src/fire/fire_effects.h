// Switching a fire or smoke effect copy on and off. Switching on restarts its emitters, so a
// flame relit after a water barrel flares up afresh.
#pragma once

namespace ember {

class Node;

void ShowEffect(Node* aEffect);
void HideEffect(Node* aEffect);

}  // namespace ember
