/*
 * Turns each scene-loaded notice into a flag that Frame acts on later, so LayMarks runs once per
 * load and outside the notification.
 */
#include "presentation/board_marks.h"

#include <string>

#include "board/game_run.h"
#include "platform/node.h"
#include "platform/world.h"

namespace ember {

void BoardMarks::OnEnable() {
    if (mySceneLoadedToken) return;
    mySceneLoadedToken = GetWorld().SubscribeSceneLoaded([this](const std::string&) { myMarksDue = true; });
}

void BoardMarks::OnDisable() {
    if (!mySceneLoadedToken) return;
    GetWorld().UnsubscribeSceneLoaded(mySceneLoadedToken);
    mySceneLoadedToken = 0;
}

void BoardMarks::Frame() {
    if (!myMarksDue || GetNode().IsDestroyPending()) return;
    GameRun* gm = GameRun::Of(GetWorld());
    // The flag stays set during a run, so marks that came due are laid once it ends.
    if (gm && gm->GetIsgameStarted()) return;
    LayMarks();
    myMarksDue = false;
}

}  // namespace ember
