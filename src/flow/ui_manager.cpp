/*
 * Runs the menu pages, the in-game overlay and the scene changes started from either. Button
 * handlers switch pages by activating and deactivating nodes; handlers that change scene call
 * StartLoadingScreen and give the scene's name to the loader it returns. FirstFrame has to run
 * first, because it finds the sound manager used for clicks and, in the main menu, copies the
 * stored settings into the toggles that SaveSettings later writes back. Inside a level, Frame
 * turns Escape into showing or hiding the leave prompt, and the pause follows that prompt.
 */
#include "flow/ui_manager.h"

#include <algorithm>
#include <iterator>

#include "flow/scene_loader.h"
#include "platform/animator.h"
#include "platform/audio/audio_channel.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/render_scale.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "presentation/sound_manager.h"
#include "rooms/room_play.h"

#include "flow/game_manager_script.h"
#include "progress/progress_keys.h"

namespace ember {

namespace {

// Serves both as the scene to load and as the test for where this controller is running: a scene
// with a different name is treated as a level.
constexpr const char* kMainMenu = "MainMenu";

// An unset reference is skipped, so the same handlers work in a scene that has only some of the
// pages and panels.
void SetActive(const Ref<Node>& n, bool active) {
    if (Node* node = n.Get()) node->SetActive(active);
}

}  // namespace

// Switches only the direct children. The node that carries this behaviour keeps its own active
// flag, so a later call with true can bring the children back.
void UIManager::ShowInGameUI(bool aShow) {
    Node& self = GetNode();
    for (int i = 0; i < self.ChildCount(); ++i) self.Child(i)->SetActive(aShow);
}

// The animator goes back to Idle before the panel is activated, so that the panel does not appear
// in the state an earlier HideLevelName animation left it in.
void UIManager::ShowLevelNamePanel() {
    if (Animator* a = myHideLevelNameAnimator.Get()) {
        a->StopPlayback();
        a->Play("Idle");
    }
    SetActive(myLevelNamePanel, true);
}

// Only starts the animation. The panel stays active until HideLevelNamePanel is called as a
// separate step.
void UIManager::HideLevelNamePanelAnimation() {
    if (Animator* a = myHideLevelNameAnimator.Get()) a->Play("HideLevelName");
}

void UIManager::HideLevelNamePanel() { SetActive(myLevelNamePanel, false); }

// In a level the leave prompt pauses the game while it is up; in the main menu the back buttons
// belong to the settings page and pause nothing.
void UIManager::HideBackToMainMenuButtons() {
    SetActive(myBackToMainMenuButtons, false);
    PauseUnderPrompt(false);
}

void UIManager::ShowBackToMainMenuButtons() {
    SetActive(myBackToMainMenuButtons, true);
    PauseUnderPrompt(true);
}

// Without back buttons there is no prompt to answer, so the game must not be paused for one:
// nothing on screen could lift the pause again. Both the show and the hide path come through here,
// which keeps pause and prompt in step.
void UIManager::PauseUnderPrompt(bool aPaused) {
    if (GetWorld().ActiveSceneName() == kMainMenu || !myBackToMainMenuButtons) return;
    if (GameManagerScript* gm = GameManagerScript::Of(GetWorld())) gm->SetPaused(aPaused);
}

// Asks the node itself instead of keeping a flag, so the answer stays right when FirstFrame, the
// settings page or the reset prompt switches the buttons directly.
bool UIManager::BackButtonsShown() const {
    Node* n = myBackToMainMenuButtons.Get();
    return n && n->ActiveSelf();
}

// The button's way in, with a click sound. Escape reaches ShowBackToMainMenuButtons from Frame and
// makes no sound.
void UIManager::OpenBackToMainMenuButtons() {
    PlayClick();
    ShowBackToMainMenuButtons();
}

// Changes only what is heard: 0.3 is the music's volume when on, 0 when off. The choice reaches
// the store through SettingWasToggled or SaveSettings, not from here.
void UIManager::MusicWasToggled() {
    SoundManager* sound = mySoundManager.Get();
    if (!sound || !myMusicToggle) return;
    auto* manager = sound->GetNode().GetBehaviour<SoundManager>();
    if (!manager || !manager->MusicSource) return;
    manager->MusicSource->SetVolume(myMusicToggle->isOn ? 0.3f : 0.0f);
}

void UIManager::SoundEffectsWasToggled() {
    if (SoundManager* sound = mySoundManager.Get(); sound && mySoundEffectsToggle)
        sound->SetSoundEffectsOn(mySoundEffectsToggle->isOn);
}

void UIManager::GoToLevelSelection() {
    PlayClick();
    SetActive(myMenuButtons, false);
    SetActive(myLevelSelect, true);
}

// Hides the menu first, then asks for a loading screen. If StartLoadingScreen returns null, no
// scene is loaded and the menu buttons stay hidden; the other scene changes handle null the same
// way.
void UIManager::GoToMyRooms() {
    SetActive(myMenuButtons, false);
    PlayClick();
    if (SceneLoader* loader = StartLoadingScreen()) loader->LoadSceneWithName(progress_keys::kRoomsScene);
}

void UIManager::GoToSettings() {
    PlayClick();
    SetActive(myMenuButtons, false);
    SetActive(mySettings, true);
    // Switched directly, not through ShowBackToMainMenuButtons: here the buttons belong to the
    // page, and no pause goes with them.
    SetActive(myBackToMainMenuButtons, true);
    // The toggles are read again from the store on each visit, so they show what was last saved.
    // Left-handed mode passes its own fallback of false, while the other three use SettingIsOn's
    // default; FirstFrame must use the same fallbacks, or the two would disagree.
    const PreferenceStore& prefs = GetWorld().Prefs();
    if (myMusicToggle) myMusicToggle->SetIsOn(SettingIsOn(prefs, progress_keys::kSettingsMusic));
    if (myLeftHandedToggle)
        myLeftHandedToggle->SetIsOn(SettingIsOn(prefs, progress_keys::kSettingsLeftHanded, false));
    if (mySoundEffectsToggle)
        mySoundEffectsToggle->SetIsOn(SettingIsOn(prefs, progress_keys::kSettingsSoundEffects));
    if (myVibrationToggle) myVibrationToggle->SetIsOn(SettingIsOn(prefs, progress_keys::kSettingsVibration));
    ShowRenderScale();
}

namespace {
// The resolution choices in the order the button steps through them, as the store keeps them.
constexpr int kRenderScaleSettings[] = {0, 100, 75, 50};
}  // namespace

// Takes its value from the store and not from an argument, so a caller that changes the setting
// has to write it before calling this.
void UIManager::ShowRenderScale() {
    if (!myRenderScaleLabel) return;
    RenderScaleChoice c = RenderScaleChoice::FromSetting(GetWorld().Prefs().GetInt(progress_keys::kSettingsRenderScale));
    myRenderScaleLabel->text = std::string("Resolution: ") + (c.automatic ? "Auto" : c.Text());
}

void UIManager::CycleRenderScale() {
    PlayClick();
    PreferenceStore& prefs = GetWorld().Prefs();
    // Passing the stored number through RenderScaleChoice and back gives it the form used in the
    // table before the two are compared.
    int now = RenderScaleChoice::FromSetting(prefs.GetInt(progress_keys::kSettingsRenderScale)).ToSetting();
    const int count = static_cast<int>(std::size(kRenderScaleSettings));
    // Zero, the automatic choice, is also the result when the stored value matches no entry. From
    // 75, at index 2, the next is 50; from 50, at index 3, the index wraps to (3 + 1) % 4 = 0,
    // which is automatic again. The entries must stay distinct, since the loop runs on after a
    // match.
    int next = 0;
    for (int i = 0; i < count; ++i)
        if (kRenderScaleSettings[i] == now) next = kRenderScaleSettings[(i + 1) % count];
    // Stored at once: the picture behind the page shows the choice while the player decides.
    prefs.SetInt(progress_keys::kSettingsRenderScale, next);
    ShowRenderScale();
}

void UIManager::GoToCredits() {
    PlayClick();
    SetActive(myMenuButtons, false);
    SetActive(myCredits, true);
}

// Closes whichever page was open by hiding all three, so it need not know where the player came
// from. Saving comes last and happens on the way back from any of them, not just from settings.
void UIManager::GoToMainMenu() {
    PlayClick();
    SetActive(myMenuButtons, true);
    SetActive(mySettings, false);
    SetActive(myLevelSelect, false);
    SetActive(myCredits, false);
    SaveSettings();
}

// Writes what the toggles show, not what the player changed. The toggles must therefore already
// mirror the store, which FirstFrame sees to in the main menu.
void UIManager::SaveSettings() {
    SetLeftHandedMode(myLeftHandedToggle && myLeftHandedToggle->isOn);
    SetMusic(myMusicToggle && myMusicToggle->isOn);
    // A menu without the toggle leaves the stored choice alone.
    if (mySoundEffectsToggle) SetSoundEffects(mySoundEffectsToggle->isOn);
    if (myVibrationToggle) SetVibration(myVibrationToggle->isOn);
}

// Compares the key with each setting's own and writes 1 or 0 for the match. With the vibration key
// and that toggle on, only kSettingsVibration becomes 1. An unknown key, or one whose toggle is
// not set, writes nothing.
void UIManager::SettingWasToggled(std::string aKey) {
    const std::pair<UIToggle*, const char*> toggles[] = {
        {myMusicToggle.Get(), progress_keys::kSettingsMusic},
        {myLeftHandedToggle.Get(), progress_keys::kSettingsLeftHanded},
        {mySoundEffectsToggle.Get(), progress_keys::kSettingsSoundEffects},
        {myVibrationToggle.Get(), progress_keys::kSettingsVibration},
    };
    for (auto [toggle, key] : toggles)
        if (toggle && aKey == key) GetWorld().Prefs().SetInt(key, toggle->isOn ? 1 : 0);
}

// Stores the choice without touching the sound that is playing; SoundEffectsWasToggled does that.
// Like the setters below, it keeps the flag as the integer 1 or 0, the same form SettingWasToggled
// writes.
void UIManager::SetSoundEffects(bool aValue) {
    GetWorld().Prefs().SetInt(progress_keys::kSettingsSoundEffects, aValue ? 1 : 0);
}

void UIManager::SetLeftHandedMode(bool aValue) {
    GetWorld().Prefs().SetInt(progress_keys::kSettingsLeftHanded, aValue ? 1 : 0);
}

void UIManager::SetMusic(bool aValue) { GetWorld().Prefs().SetInt(progress_keys::kSettingsMusic, aValue ? 1 : 0); }

void UIManager::SetVibration(bool aValue) {
    GetWorld().Prefs().SetInt(progress_keys::kSettingsVibration, aValue ? 1 : 0);
}

void UIManager::OfferVibration() {
    if (!myVibrationToggle) return;
    Node& toggle = myVibrationToggle->GetNode();
    toggle.SetActive(true);
    // The page's grid lays out rows, not toggles: the row it sits in shows with it.
    if (Node* row = toggle.Parent()) row->SetActive(true);
}

// Puts the question in place of the settings and back buttons, so that they cannot be pressed
// while it is open. DontResetProgess reverses exactly these three switches; a node added here
// needs its counterpart there.
void UIManager::ResetProgressPrompt() {
    SetActive(myBackToMainMenuButtons, false);
    SetActive(mySettingsButtons, false);
    SetActive(myResetPrompt, true);
}

void UIManager::DontResetProgess() {
    SetActive(myResetPrompt, false);
    SetActive(mySettingsButtons, true);
    SetActive(myBackToMainMenuButtons, true);
}

void UIManager::ResetProgress() {
    PreferenceStore& prefs = GetWorld().Prefs();
    // The qualification is needed: inside this class the plain name finds the member, which takes
    // no argument and hides the free function.
    ember::ResetProgress(prefs);
    // After the reset the page returns to the same state as after a refusal, so both answers share
    // one way out.
    DontResetProgess();
}

void UIManager::StartGame() {
    SetActive(myMenuButtons, false);
    PlayClick();
    World& world = GetWorld();
    std::string why;
    // A non-empty reason is logged as an error together with the scene chosen, but does not stop
    // the start: that scene is loaded either way.
    std::string scene = SceneToContinue(world.Prefs(), world.SceneList(), why);
    if (!why.empty()) world.Log().Error("Play: " + why + "; opening \"" + scene + "\"");
    if (SceneLoader* loader = StartLoadingScreen()) loader->LoadSceneWithName(scene);
}

void UIManager::LevelSelect(std::string levelName) {
    SetActive(myMenuButtons, false);
    PlayClick();
    if (SceneLoader* loader = StartLoadingScreen()) loader->LoadSceneWithName(levelName);
}

// A live room is replayed in place, with no loading screen and no scene change. An ordinary level
// restarts by loading the active scene again under its own name.
void UIManager::RestartLevel() {
    SetActive(myMenuButtons, false);
    PlayClick();
    if (rooms::IsRoomLive(GetWorld())) {
        rooms::ReplayLiveRoom(GetWorld());
        return;
    }
    if (SceneLoader* loader = StartLoadingScreen())
        loader->LoadSceneWithName(GetWorld().ActiveSceneName());
}

void UIManager::QuitToMainMenu() {
    PlayClick();
    // From a player's room the way back is to My rooms and the editor.
    std::string to = rooms::IsRoomLive(GetWorld()) ? progress_keys::kRoomsScene : kMainMenu;
    if (SceneLoader* loader = StartLoadingScreen()) loader->LoadSceneWithName(to);
}

// A player's room has no next level, so finishing one leads back to the rooms scene. The loader
// works out the next level itself, which is why no name is passed to it.
void UIManager::PlayNextLevel() {
    PlayClick();
    if (rooms::IsRoomLive(GetWorld())) {
        if (SceneLoader* loader = StartLoadingScreen()) loader->LoadSceneWithName(progress_keys::kRoomsScene);
        return;
    }
    if (SceneLoader* loader = StartLoadingScreen()) loader->LoadNextLevel();
}

void UIManager::QuitGame() {
    PlayClick();
    GetWorld().Quit();
}

void UIManager::PlayClick() {
    if (SoundManager* sound = mySoundManager.Get()) sound->PlayMenuClickSound();
}

// The loading screen goes under the UI root drawn last, so that it covers every other screen
// (the win and lose screens have roots of their own). Without any root it still loads, unseen.
SceneLoader* UIManager::StartLoadingScreen() {
    std::vector<UIRoot*> roots = GetWorld().FindBehaviours<UIRoot>();
    UIRoot* top = nullptr;
    // With equal sort orders the later root in the list wins because of the >=. For orders 0, 5, 5
    // the third root is taken.
    for (UIRoot* r : roots)
        if (!top || r->sortOrder >= top->sortOrder) top = r;
    // Null is returned when no template is set, and also when the copy carries no SceneLoader, so
    // callers must check the result before loading.
    if (!myLoadingScreen) return nullptr;
    Node* copy = GetWorld().Instantiate(myLoadingScreen, top ? &top->GetNode() : nullptr);
    myLoadingScreenCopy = copy;
    mySceneLoader = copy ? copy->GetBehaviour<SceneLoader>() : nullptr;
    return mySceneLoader.Get();
}

void UIManager::FirstFrame() {
    mySoundManager = SoundManager::Of(GetWorld());
    // Hidden directly, without HideBackToMainMenuButtons, so that starting a scene sends no pause
    // change to the game manager.
    if (myBackToMainMenuButtons) myBackToMainMenuButtons->SetActive(false);
    World& world = GetWorld();
    if (world.ActiveSceneName() != kMainMenu) {
        GameManagerScript* manager = GameManagerScript::Of(world);
        if (myLevelNameText && manager) myLevelNameText->text = manager->GetCurrentLevelName();
        ShowLevelNamePanel();
    } else {
        // While HasPlayedTutorial reads 0, each start of the main menu points LastLevel at the
        // tutorial, replacing whatever was stored there.
        if (world.Prefs().GetInt("HasPlayedTutorial") == 0)
            world.Prefs().SetString("LastLevel", "Tutorial");
        // The toggles start as the store has them: going back from any page saves them, even
        // before the settings page was opened. Set quietly, the music volume stays as it is.
        const PreferenceStore& prefs = world.Prefs();
        if (myMusicToggle) myMusicToggle->isOn = SettingIsOn(prefs, progress_keys::kSettingsMusic);
        if (myLeftHandedToggle)
            myLeftHandedToggle->isOn = SettingIsOn(prefs, progress_keys::kSettingsLeftHanded, false);
        if (mySoundEffectsToggle)
            mySoundEffectsToggle->isOn = SettingIsOn(prefs, progress_keys::kSettingsSoundEffects);
        if (myVibrationToggle) myVibrationToggle->isOn = SettingIsOn(prefs, progress_keys::kSettingsVibration);
    }
}

// In a level the prompt's own visibility decides what Escape does, so repeated presses alternate
// between pausing and resuming. The main menu is tested first, because there the back buttons may
// be showing as part of the settings page and Escape still quits.
void UIManager::Frame() {
    if (!GetWorld().Input().escapePressed) return;
    if (GetWorld().ActiveSceneName() == kMainMenu) {
        GetWorld().Quit();
    } else if (BackButtonsShown()) {
        HideBackToMainMenuButtons();  // a second Escape answers "Stay"
    } else {
        ShowBackToMainMenuButtons();
    }
}

// The strings are independent of the C++ names: renaming a member leaves its registered name as it
// was until the string is changed too. The sound manager, the loading screen's copy and its loader
// are left out because FirstFrame and StartLoadingScreen fill them at run time.
void UIManager::Describe(Kind<UIManager>& k) {
    k.Field("myMenuButtons", &UIManager::myMenuButtons);
    k.Field("myLevelSelect", &UIManager::myLevelSelect);
    k.Field("myCredits", &UIManager::myCredits);
    k.Field("myBackToMainMenuButtons", &UIManager::myBackToMainMenuButtons);
    k.Field("mySettings", &UIManager::mySettings);
    k.Field("myMusicToggle", &UIManager::myMusicToggle);
    k.Field("myLeftHandedToggle", &UIManager::myLeftHandedToggle);
    k.Field("mySoundEffectsToggle", &UIManager::mySoundEffectsToggle);
    k.Field("myVibrationToggle", &UIManager::myVibrationToggle);
    k.Field("myRenderScaleLabel", &UIManager::myRenderScaleLabel);
    k.Field("mySettingsButtons", &UIManager::mySettingsButtons);
    k.Field("myResetPrompt", &UIManager::myResetPrompt);
    k.Field("myLevelNamePanel", &UIManager::myLevelNamePanel);
    k.Field("myLevelNameText", &UIManager::myLevelNameText);
    k.Field("myHideLevelNameAnimator", &UIManager::myHideLevelNameAnimator);
    k.Field("myLoadingScreen", &UIManager::myLoadingScreen);
    // Operations are listed by hand, so a new public handler is not registered until it gets a
    // line here. The private helpers stay out; OpenBackToMainMenuButtons stands in for the private
    // method that shows the prompt.
    k.Operation("ShowInGameUI", &UIManager::ShowInGameUI);
    k.Operation("ShowLevelNamePanel", &UIManager::ShowLevelNamePanel);
    k.Operation("HideLevelNamePanelAnimation", &UIManager::HideLevelNamePanelAnimation);
    k.Operation("HideLevelNamePanel", &UIManager::HideLevelNamePanel);
    k.Operation("HideBackToMainMenuButtons", &UIManager::HideBackToMainMenuButtons);
    k.Operation("OpenBackToMainMenuButtons", &UIManager::OpenBackToMainMenuButtons);
    k.Operation("MusicWasToggled", &UIManager::MusicWasToggled);
    k.Operation("SoundEffectsWasToggled", &UIManager::SoundEffectsWasToggled);
    k.Operation("SetSoundEffects", &UIManager::SetSoundEffects);
    k.Operation("GoToLevelSelection", &UIManager::GoToLevelSelection);
    k.Operation("GoToMyRooms", &UIManager::GoToMyRooms);
    k.Operation("GoToSettings", &UIManager::GoToSettings);
    k.Operation("GoToCredits", &UIManager::GoToCredits);
    k.Operation("GoToMainMenu", &UIManager::GoToMainMenu);
    k.Operation("SaveSettings", &UIManager::SaveSettings);
    k.Operation("SettingWasToggled", &UIManager::SettingWasToggled);
    k.Operation("SetLeftHandedMode", &UIManager::SetLeftHandedMode);
    k.Operation("SetMusic", &UIManager::SetMusic);
    k.Operation("SetVibration", &UIManager::SetVibration);
    k.Operation("OfferVibration", &UIManager::OfferVibration);
    k.Operation("CycleRenderScale", &UIManager::CycleRenderScale);
    k.Operation("ResetProgressPrompt", &UIManager::ResetProgressPrompt);
    k.Operation("DontResetProgess", &UIManager::DontResetProgess);
    k.Operation("ResetProgress", &UIManager::ResetProgress);
    k.Operation("StartGame", &UIManager::StartGame);
    k.Operation("LevelSelect", &UIManager::LevelSelect);
    k.Operation("RestartLevel", &UIManager::RestartLevel);
    k.Operation("QuitToMainMenu", &UIManager::QuitToMainMenu);
    k.Operation("PlayNextLevel", &UIManager::PlayNextLevel);
    k.Operation("QuitGame", &UIManager::QuitGame);
}
EMBER_REGISTER_KIND(UIManager);

}  // namespace ember
