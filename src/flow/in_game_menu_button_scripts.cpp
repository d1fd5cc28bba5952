/*
 * Passes button presses on to whichever partner is in the world at that moment. The partner is
 * looked up at each press and not kept, and a press does nothing for a partner that is absent.
 */
#include "flow/in_game_menu_button_scripts.h"

#include "flow/ui_manager.h"
#include "platform/world.h"

#include "fire/start_object_script.h"
#include "flow/game_manager_script.h"
#include "presentation/sound_manager.h"

namespace ember {

void InGameMenuButtonScripts::RestartLevel() {
    if (auto* ui = GetWorld().FindBehaviour<UIManager>()) ui->RestartLevel();
}

void InGameMenuButtonScripts::QuitToMainMenu() {
    if (auto* ui = GetWorld().FindBehaviour<UIManager>()) ui->QuitToMainMenu();
}

void InGameMenuButtonScripts::PlayNextLevel() {
    if (auto* ui = GetWorld().FindBehaviour<UIManager>()) ui->PlayNextLevel();
}

// Goes straight to the start object, past the UI manager and the game manager.
void InGameMenuButtonScripts::ResetLevel() {
    if (auto* start = GetWorld().FindBehaviour<StartObject_Script>()) start->StopSimulation();
}

// The click is played here, and is heard even when there is no game manager to act on it.
void InGameMenuButtonScripts::TryAgain() {
    if (SoundManager* sound = SoundManager::Of(GetWorld())) sound->PlayMenuClickSound();
    if (GameManagerScript* manager = GameManagerScript::Of(GetWorld())) manager->TryAgain();
}

// The registered names are plain strings, so renaming a method does not change the name it is
// registered under.
void InGameMenuButtonScripts::Describe(Kind<InGameMenuButtonScripts>& k) {
    k.Operation("RestartLevel", &InGameMenuButtonScripts::RestartLevel);
    k.Operation("QuitToMainMenu", &InGameMenuButtonScripts::QuitToMainMenu);
    k.Operation("PlayNextLevel", &InGameMenuButtonScripts::PlayNextLevel);
    k.Operation("ResetLevel", &InGameMenuButtonScripts::ResetLevel);
    k.Operation("TryAgain", &InGameMenuButtonScripts::TryAgain);
}
EMBER_REGISTER_KIND(InGameMenuButtonScripts);

}  // namespace ember
