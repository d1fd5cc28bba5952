// Marks laid on the board (the pieces' rules, the gates' plates) once each scene has come in,
// while the player arranges: during a run water puts pieces out and gates leave home, and the
// marks show the level as it was set.
#pragma once

#include "platform/behaviour.h"

namespace ember {

class BoardMarks : public Behaviour {
public:
    // Lays this kind's marks on the board, replacing earlier ones.
    virtual void LayMarks() = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Frame() override;

private:
    bool myMarksDue = true;  // a scene came in since the marks were last laid
    int mySceneLoadedToken = 0;
};

}  // namespace ember
