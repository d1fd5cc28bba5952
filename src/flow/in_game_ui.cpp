/*
 * Passes the request to the UIManager on the given root; a null root is ignored.
 */
#include "flow/in_game_ui.h"

#include "platform/node.h"
#include "platform/registry.h"

#include "flow/ui_manager.h"

namespace ember {

void ShowInGameUI(Node* aInGameUI, bool aShow) {
    if (!aInGameUI) return;
    if (UIManager* menu = aInGameUI->GetBehaviour<UIManager>()) menu->ShowInGameUI(aShow);
}

}  // namespace ember
