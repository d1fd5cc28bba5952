#include "flow/in_game_ui.h"

#include "platform/node.h"

#if __has_include("flow/ui_manager.h")
#include "flow/ui_manager.h"
#define EMBER_HAS_UI_MANAGER 1
#endif

namespace ember {

void ShowInGameUI(Node* aInGameUI, bool aShow) {
    if (!aInGameUI) return;
#ifdef EMBER_HAS_UI_MANAGER
    if (UIManager* menu = aInGameUI->GetBehaviour<UIManager>()) menu->ShowInGameUI(aShow);
#else
    (void)aShow;
#endif
}

}  // namespace ember
