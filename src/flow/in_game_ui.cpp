#include "flow/in_game_ui.h"

#include "platform/node.h"
#include "platform/registry.h"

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
    // Built before the menu behaviour was: reach it by its operation's name instead.
    for (const auto& b : aInGameUI->Behaviours()) {
        const KindInfo* kind = KindRegistry::Get().Find(b->KindName());
        const OperationInfo* op = kind ? kind->FindOperation("ShowInGameUI") : nullptr;
        if (op && op->takesArgument && !b->IsDestroyed()) {
            op->call(*b, aShow ? "true" : "false");
            return;
        }
    }
#endif
}

}  // namespace ember
