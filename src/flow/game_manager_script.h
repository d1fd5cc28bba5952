// The world's one game manager: survives scene loads, creates the sound manager, gives every
// level and the tutorial a fresh in-game UI, holds the run flag and shows the win and lose screens.
#pragma once

#include <string>
#include <vector>

#include "board/game_run.h"
#include "platform/behaviour.h"
#include "platform/time.h"
#include "platform/ref.h"
#include "platform/registry.h"
#include "platform/template.h"
#include "flow/level_result.h"

namespace ember {

class Node;

class GameManagerScript : public GameRun {
public:
    // The world's game manager (GameRun::Of), or null where the scene has none.
    static GameManagerScript* Of(World& aWorld);

    // Level-set: the sound manager's template; its live copy once woken.
    Template mySoundManager;
    Ref<Node> mySoundManagerCopy;
    Template myWinScreen;
    Template myLoseScreen;
    Template inGameMenu;
    Template myDragParticleEffect;
    // The ring shown with the lose screen where the chain broke, and its copy while shown.
    Template myChainBreakMark;
    Ref<Node> myChainBreakMarkCopy;
    Ref<Node> myChainBreakAt;  // the piece (or tile) the runner stopped at
    Ref<Node> myInGameUI;
    bool mySimulationIsStarted = false;  // the run flag
    std::vector<Ref<Node>> myShownScreens;  // win and lose screen copies; gone with their scene
    // The result of the last won run (slides, hints, par), for the win screen.
    LevelResult myLastResult;
    bool myLastResultIsBest = false;

    bool GetIsgameStarted() const override { return mySimulationIsStarted; }
    void SetGameStarted(bool aIsGameStarted) override { mySimulationIsStarted = aIsGameStarted; }
    // The leave prompt pauses the game: no game time passes (fire, runner, cameras, routines
    // hold still) until it is answered or a scene loads.
    void SetPaused(bool aPaused);
    bool IsPaused() const { return GetTime().Paused(); }
    void ShowWinScreen() override;
    void ShowLoseScreen() override;
    // "Try again" on the lose screen: the run stops, the arrangement stays (as the in-game
    // reset does) but the run's bonus count starts again, the end screens and the mark go and
    // the in-game buttons come back.
    void TryAgain() override;
    const Template& GetDragParticleEffect() const override { return myDragParticleEffect; }
    // The drag particles are one effect for every part: copies made after this take `scale`
    // at their root (the content's shared template itself is left as it was read).
    void SetDragParticleScale(Vec3 scale) override;
    Node* GetInGameUI() const override { return myInGameUI.Get(); }
    void HideLevelName() override;
    Node* GetChainBreakAt() const override { return myChainBreakAt.Get(); }
    Node* GetChainBreakMark() const override { return myChainBreakMarkCopy.Get(); }
    const std::vector<Ref<Node>>& GetShownScreens() const override { return myShownScreens; }
    std::string GetCurrentLevelName() const;

    // The display name of a scene: "Level01_4x4Easy" reads "Level 01", "Tutorial" stands whole.
    static std::string LevelDisplayName(const std::string& aSceneName);

    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FirstFrame() override;
    static void Describe(Kind<GameManagerScript>& k);

private:
    void CarryOverProgress();
    void OnSceneLoaded(const std::string& aSceneName);
    void ShowScreen(const Template& aScreen);
    void SayWhereButtonsGo(Node& aScreen);
    void MarkChainBreak();
    void CloseEndScreens();
    void LayOutInGameUI();
    void RecordWin();
    bool IsDuplicate() const;

    int mySceneLoadedToken = 0;
};

}  // namespace ember
