// The game manager as the floors below flow/ see it: the run flag, the end screens, the in-game
// UI and the drag particles. flow/'s GameManagerScript is each world's one live copy; `Of` reads
// none where a scene has no manager (a test's board, a level opened on its own before it wakes).
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/template.h"

namespace ember {

class Node;
class World;

class GameRun : public Behaviour {
public:
    // The world's game manager: the first one to wake in it.
    static GameRun* Of(World& aWorld);

    virtual bool GetIsgameStarted() const = 0;
    virtual void SetGameStarted(bool aIsGameStarted) = 0;
    virtual void ShowWinScreen() = 0;
    virtual void ShowLoseScreen() = 0;
    // "Try again" on the lose screen.
    virtual void TryAgain() = 0;
    virtual Node* GetInGameUI() const = 0;
    // The level's name leaves the in-game UI once the opening pan is over.
    virtual void HideLevelName() = 0;
    // Where the last run's chain broke and the ring shown there (none while no lose screen).
    virtual Node* GetChainBreakAt() const = 0;
    virtual Node* GetChainBreakMark() const = 0;
    // The win and lose screens now shown.
    virtual const std::vector<Ref<Node>>& GetShownScreens() const = 0;
    virtual const Template& GetDragParticleEffect() const = 0;
    virtual void SetDragParticleScale(Vec3 scale) = 0;

protected:
    // Makes this its world's game manager unless another live one is; false then.
    bool Register();
};

}  // namespace ember
