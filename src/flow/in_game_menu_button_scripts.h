// Buttons of screens made from templates (win and lose screens), which cannot point into the
// scene: each operation finds the live partner in the scene and forwards the call.
#pragma once

#include "platform/behaviour.h"
#include "platform/registry.h"

namespace ember {

class InGameMenuButtonScripts : public Behaviour {
public:
    void RestartLevel();
    void QuitToMainMenu();
    void PlayNextLevel();
    // Ends a run and puts the board's burnables back.
    void ResetLevel();
    void TryAgain();  // the lose screen: stop the run, keep the arrangement, close the screen

    static void Describe(Kind<InGameMenuButtonScripts>& k);
};

}  // namespace ember
