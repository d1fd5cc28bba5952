// The controller behind every menu. In the main menu it switches the pages (main buttons, level
// selection, settings with the reset prompt, credits); on the root of the in-game UI it shows the
// level name, offers the back buttons on Escape and hides the whole UI when a level ends. Scene
// changes started here run behind a loading screen made from a template.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/registry.h"
#include "platform/template.h"

namespace ember {

class Node;
class UIToggle;
class UIText;
class Animator;
class SoundManager;
class SceneLoader;

class UIManager : public Behaviour {
public:
    Ref<Node> myMenuButtons;
    Ref<Node> myLevelSelect;
    Ref<Node> myCredits;
    Ref<Node> myBackToMainMenuButtons;
    Ref<Node> mySettings;
    Ref<UIToggle> myMusicToggle;
    Ref<UIToggle> myLeftHandedToggle;
    Ref<UIToggle> mySoundEffectsToggle;
    Ref<UIToggle> myVibrationToggle;  // shown only where the device can vibrate
    Ref<UIText> myRenderScaleLabel;   // the resolution button's label
    Ref<Node> mySettingsButtons;
    Ref<Node> myResetPrompt;
    Ref<Node> myLevelNamePanel;
    Ref<UIText> myLevelNameText;
    Ref<Animator> myHideLevelNameAnimator;
    Ref<SoundManager> mySoundManager;
    // The loading screen's template, and the copy made for the load last started.
    Template myLoadingScreen;
    Ref<Node> myLoadingScreenCopy;
    Ref<SceneLoader> mySceneLoader;

    void ShowInGameUI(bool aShow);
    void ShowLevelNamePanel();
    void HideLevelNamePanelAnimation();
    void HideLevelNamePanel();
    void HideBackToMainMenuButtons();
    // The on-screen Menu button: a touch screen has no Escape key.
    void OpenBackToMainMenuButtons();
    void MusicWasToggled();
    // The sound-effects toggle: effects and interface sounds fall silent or come back at once;
    // stored with the other settings on the way back to the main page.
    void SoundEffectsWasToggled();
    void SetSoundEffects(bool aValue);
    void GoToLevelSelection();
    // My rooms and the room editor (a scene of their own).
    void GoToMyRooms();
    void GoToSettings();
    void GoToCredits();
    void GoToMainMenu();
    void SaveSettings();
    // A toggle of the settings page, bound with its setting's key: that setting is saved the
    // moment it changes (a phone may close the page without Back), and no other.
    void SettingWasToggled(std::string aKey);
    void SetLeftHandedMode(bool aValue);
    void SetMusic(bool aValue);
    void SetVibration(bool aValue);
    // Where the device can vibrate: the toggle's row joins the settings page (hidden elsewhere).
    void OfferVibration();
    // The 3D picture's resolution, one choice on: automatic, 100%, 75%, 50%, and round again.
    void CycleRenderScale();
    void ResetProgressPrompt();
    void DontResetProgess();
    void ResetProgress();
    void StartGame();
    void LevelSelect(std::string levelName);
    void RestartLevel();
    void QuitToMainMenu();
    void PlayNextLevel();
    // The main menu's Quit button; Escape in the main menu does the same.
    void QuitGame();

    void FirstFrame() override;
    void Frame() override;
    static void Describe(Kind<UIManager>& k);

private:
    void ShowBackToMainMenuButtons();
    void PauseUnderPrompt(bool aPaused);
    bool BackButtonsShown() const;
    void PlayClick();
    void ShowRenderScale();
    SceneLoader* StartLoadingScreen();
};

}  // namespace ember
