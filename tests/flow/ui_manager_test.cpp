/*
 * Exercises the UIManager as a player would: pages opened and closed, settings saved, progress
 * reset, Escape pressed and scenes loaded behind a loading screen. A test first writes the
 * preferences it needs, then calls Open, which loads a scene, builds the menu and runs one step so
 * that the manager sets itself up from that store. After that it calls the manager's operations
 * directly, or flips a toggle, and reads node visibility, preferences or the active scene.
 */
#include <gtest/gtest.h>

#include "flow/scene_loader.h"
#include "flow/ui_manager.h"
#include "flow_content.h"
#include "platform/audio/audio_channel.h"
#include "platform/content.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "presentation/sound_manager.h"

using namespace ember;
using ember::testing_flow::FlowContent;

namespace {

constexpr float kFrame = 1 / 60.f;

// Builds by hand a binding that runs the named operation on the target node. Path and node are
// both filled in, so the binding already points at its target.
Binding CallOn(Node* target, const std::string& operation) {
    Binding b;
    b.targetPath = target->PathName();
    b.target = target;
    b.operation = operation;
    return b;
}

// A menu made in code: a canvas with the manager and one node per page, a sound manager with a
// music channel, and a loading screen template, in a content folder of four scenes.
class UIManagerTest : public ::testing::Test {
protected:
    UIManagerTest()
        : content({"MainMenu", "Tutorial", "Level01_4x4Easy", "Level02_5x5"}), world(content.Dir()) {
        world.SetWaitForLoads(true);
        // The template's two components come with no settings of their own, so the loads in these
        // tests run without art or a slider.
        NodeDesc loading;
        loading.name = "Loading screen";
        loading.components.push_back({"UIRect", {}});
        loading.components.push_back({"SceneLoader", {}});
        world.Content().AddTemplate("test/loading", loading);
    }

    // Must come after a test has written its preferences, because the step at the end already acts
    // on them. A failed ASSERT here leaves only this helper, not the calling test, so the pointers
    // below may then still be null.
    void Open(const std::string& scene) {
        std::string err;
        ASSERT_TRUE(world.LoadScene(scene, err)) << err;
        // Made only if the world has none yet, so that opening another scene does not add a second
        // sound manager.
        if (!SoundManager::Of(world)) {
            Node* sound = world.CreateNode("Sound Manager");
            music = sound->AddChild("Music")->AddBehaviour<AudioChannel>();
            auto* sm = sound->AddBehaviour<SoundManager>();
            sm->MusicSource = music;
        }
        canvas = world.CreateNode("Canvas");
        canvas->AddBehaviour<UIRoot>();
        ui = canvas->AddBehaviour<UIManager>();
        ui->myMenuButtons = canvas->AddChild("Main Buttons");
        ui->myLevelSelect = Page("Level Select");
        ui->myCredits = Page("Credits");
        ui->mySettings = Page("Settings");
        ui->myBackToMainMenuButtons = canvas->AddChild("Back Buttons");
        ui->mySettingsButtons = ui->mySettings->AddChild("Settings Buttons");
        ui->myResetPrompt = ui->mySettings->AddChild("Reset Prompt");
        ui->myResetPrompt->SetActive(false);
        musicToggle = ui->mySettingsButtons->AddChild("Music")->AddBehaviour<UIToggle>();
        // Only the music toggle reports its changes. The left-handed one has no binding, so its
        // value reaches the store when the manager reads it on the way back to the main menu.
        musicToggle->onValueChanged.push_back(CallOn(canvas, "MusicWasToggled"));
        leftToggle = ui->mySettingsButtons->AddChild("Left Handed")->AddBehaviour<UIToggle>();
        ui->myMusicToggle = musicToggle;
        ui->myLeftHandedToggle = leftToggle;
        ASSERT_TRUE(world.Content().GetTemplate("test/loading", ui->myLoadingScreen, err)) << err;
        // Runs the manager's first-frame step, which hides the back buttons and, if the tutorial
        // has not been played, points LastLevel at it.
        world.Step(kFrame);
    }
    // Pages start hidden, so one that is shown later was opened by the manager.
    Node* Page(const std::string& name) {
        Node* n = canvas->AddChild(name);
        n->SetActive(false);
        return n;
    }
    // Reads the node's own flag, not its parents': a child of a hidden page can still count as
    // shown. The reference must be alive.
    bool Shown(const Ref<Node>& n) const { return n->ActiveSelf(); }
    PreferenceStore& Prefs() { return world.Prefs(); }
    void PressEscape() {
        // Set before the step, since the manager looks at the input while the step runs.
        world.Input().escapePressed = true;
        world.Step(kFrame);
    }

    FlowContent content;
    World world;
    Node* canvas = nullptr;
    UIManager* ui = nullptr;
    UIToggle* musicToggle = nullptr;
    UIToggle* leftToggle = nullptr;
    AudioChannel* music = nullptr;
};

TEST_F(UIManagerTest, EscapeQuitsFromAnyMainMenuPage) {
    Open("MainMenu");
    EXPECT_FALSE(Shown(ui->myBackToMainMenuButtons));  // hidden by the first-frame step
    // An open page makes no difference: Escape quits instead of going back to the main buttons.
    ui->GoToSettings();
    PressEscape();
    EXPECT_TRUE(world.QuitRequested());
}

// A second Escape answers the prompt with "Stay".
TEST_F(UIManagerTest, EscapeInALevelOpensTheBackButtonsAndASecondOneCloses) {
    Open("Level01_4x4Easy");
    EXPECT_FALSE(Shown(ui->myBackToMainMenuButtons));
    PressEscape();
    EXPECT_TRUE(Shown(ui->myBackToMainMenuButtons));
    PressEscape();
    EXPECT_FALSE(Shown(ui->myBackToMainMenuButtons));
    // The third press shows that closing leaves Escape ready to open the buttons again. The Hide
    // call below then closes them without a key.
    PressEscape();
    EXPECT_TRUE(Shown(ui->myBackToMainMenuButtons));
    EXPECT_FALSE(world.QuitRequested());
    ui->HideBackToMainMenuButtons();
    EXPECT_FALSE(Shown(ui->myBackToMainMenuButtons));
}

TEST_F(UIManagerTest, FreshStorePointsPlayAtTheTutorialAndOpensSettingsWithMusicOn) {
    Open("MainMenu");
    EXPECT_EQ(Prefs().GetString("LastLevel"), "Tutorial");
    ui->GoToSettings();
    EXPECT_TRUE(Shown(ui->mySettings));
    EXPECT_TRUE(Shown(ui->myBackToMainMenuButtons));
    EXPECT_FALSE(Shown(ui->myMenuButtons));
    // With nothing stored, music counts as on and left-handed as off. Opening the page only shows
    // these defaults; going back stores them as 1 and 0.
    EXPECT_TRUE(musicToggle->isOn);
    EXPECT_FALSE(leftToggle->isOn);
    EXPECT_FALSE(Prefs().HasKey("SettingsMusic"));  // written only on the way back
    ui->GoToMainMenu();
    EXPECT_TRUE(Shown(ui->myMenuButtons));
    EXPECT_FALSE(Shown(ui->mySettings));
    EXPECT_EQ(Prefs().GetInt("SettingsMusic"), 1);
    EXPECT_EQ(Prefs().GetInt("SettingsLeftHanded"), 0);
}

TEST_F(UIManagerTest, StoredSettingsShowOnTheTogglesAndComingBackFromAnyPageSavesThem) {
    Prefs().SetInt("SettingsMusic", 0);
    Prefs().SetInt("SettingsLeftHanded", 1);
    Prefs().SetInt("HasPlayedTutorial", 1);
    Prefs().SetString("LastLevel", "Level02_5x5");
    Open("MainMenu");
    // With HasPlayedTutorial at 1 the first-frame step leaves LastLevel alone.
    EXPECT_EQ(Prefs().GetString("LastLevel"), "Level02_5x5");  // the tutorial is behind us
    // Back from credits before settings was ever opened: the store keeps its values.
    ui->GoToCredits();
    EXPECT_TRUE(Shown(ui->myCredits));
    // The toggles have not been filled from the store yet, so saving their state here would
    // overwrite the stored 0 and 1. The manager must not do so before settings has been opened.
    ui->GoToMainMenu();
    EXPECT_EQ(Prefs().GetInt("SettingsMusic"), 0);
    EXPECT_EQ(Prefs().GetInt("SettingsLeftHanded"), 1);
    ui->GoToSettings();
    EXPECT_FALSE(musicToggle->isOn);
    EXPECT_TRUE(leftToggle->isOn);
    leftToggle->SetIsOn(false);
    ui->GoToMainMenu();
    ui->GoToLevelSelection();
    EXPECT_TRUE(Shown(ui->myLevelSelect));
    ui->GoToMainMenu();
    EXPECT_FALSE(Shown(ui->myLevelSelect));
    // The change made on the settings page has to last through a later visit to level select,
    // whose way back may save again.
    EXPECT_EQ(Prefs().GetInt("SettingsLeftHanded"), 0);
}

TEST_F(UIManagerTest, MusicToggleSetsTheVolumeAtOnceButStartsNothing) {
    Open("MainMenu");
    ui->GoToSettings();
    // Stopped first, so that playback found at the end could only come from the toggle.
    music->Stop();
    musicToggle->SetIsOn(false);
    EXPECT_EQ(music->GetVolume(), 0);
    musicToggle->SetIsOn(true);
    // Switching on gives the music volume 0.3, not full volume. Nothing is stored yet, as that
    // waits for the way back to the main menu.
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.3f);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(Prefs().HasKey("SettingsMusic"));
}

TEST_F(UIManagerTest, ResetKeepsBothSettingsAndBringsTheSettingsButtonsBack) {
    Prefs().SetInt("SettingsLeftHanded", 1);
    Prefs().SetInt("Level01_4x4Easy", 1);
    Prefs().SetInt("Level01_4x4Easybonus", 2);
    Prefs().SetInt("HasPlayedTutorial", 1);
    Open("MainMenu");
    ui->GoToSettings();
    // While the prompt is up, both the settings buttons and the back buttons are hidden, which
    // leaves the prompt as the one thing to answer. Either answer has to undo this.
    ui->ResetProgressPrompt();
    EXPECT_TRUE(Shown(ui->myResetPrompt));
    EXPECT_FALSE(Shown(ui->mySettingsButtons));
    EXPECT_FALSE(Shown(ui->myBackToMainMenuButtons));
    ui->ResetProgress();
    EXPECT_FALSE(Shown(ui->myResetPrompt));
    EXPECT_TRUE(Shown(ui->mySettingsButtons));
    EXPECT_TRUE(Shown(ui->myBackToMainMenuButtons));
    std::map<std::string, int32_t> ints = {
        {"HasPlayedTutorial", 0}, {"SettingsLeftHanded", 1}};  // music was never stored
    EXPECT_EQ(Prefs().Ints(), ints);
    std::map<std::string, std::string> strings = {{"LastLevel", "Tutorial"}};
    EXPECT_EQ(Prefs().Strings(), strings);

    ui->ResetProgressPrompt();
    ui->DontResetProgess();
    EXPECT_FALSE(Shown(ui->myResetPrompt));
    EXPECT_TRUE(Shown(ui->mySettingsButtons));
}

// One button press and what it should lead to. The press is a plain function pointer, so the
// lambdas in the table must not capture anything.
struct LoadCase {
    const char* from;
    void (*press)(UIManager&);
    const char* expectScene;
    bool hidesMainButtons;
};

class UIManagerLoads : public UIManagerTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(UIManagerLoads, RunBehindALoadingScreenUnderTheCanvas) {
    const LoadCase& c = GetParam();
    // Without this mark the first-frame step would point LastLevel back at Tutorial, and StartGame
    // would not reach Level02_5x5.
    Prefs().SetInt("HasPlayedTutorial", 1);
    Prefs().SetString("LastLevel", "Level02_5x5");
    Open(c.from);
    c.press(*ui);
    // Everything about the menu is checked before the step, because the load then replaces the
    // scene and the nodes made in it. Afterwards only the world is asked.
    EXPECT_EQ(Shown(ui->myMenuButtons), !c.hidesMainButtons);
    ASSERT_TRUE(ui->myLoadingScreenCopy);
    EXPECT_EQ(ui->myLoadingScreenCopy->Parent(), canvas);
    ASSERT_TRUE(ui->mySceneLoader);
    EXPECT_TRUE(ui->mySceneLoader->mySceneIsLoading);
    world.Step(kFrame);
    EXPECT_EQ(world.ActiveSceneName(), c.expectScene);
}

// StartGame follows LastLevel. PlayNextLevel from the last scene in the list wraps round to
// MainMenu, the first. The two presses that leave a level without hiding the main buttons expect
// them still shown.
INSTANTIATE_TEST_SUITE_P(
    Presses, UIManagerLoads,
    ::testing::Values(
        LoadCase{"MainMenu", [](UIManager& m) { m.StartGame(); }, "Level02_5x5", true},
        LoadCase{"MainMenu", [](UIManager& m) { m.LevelSelect("Level01_4x4Easy"); }, "Level01_4x4Easy", true},
        LoadCase{"Level01_4x4Easy", [](UIManager& m) { m.RestartLevel(); }, "Level01_4x4Easy", true},
        LoadCase{"Level01_4x4Easy", [](UIManager& m) { m.QuitToMainMenu(); }, "MainMenu", false},
        LoadCase{"Level01_4x4Easy", [](UIManager& m) { m.PlayNextLevel(); }, "Level02_5x5", false},
        LoadCase{"Level02_5x5", [](UIManager& m) { m.PlayNextLevel(); }, "MainMenu", false}));

TEST_F(UIManagerTest, SecondPressMakesASecondLoadingScreen) {
    Open("MainMenu");
    ui->LevelSelect("Level01_4x4Easy");
    // Kept aside because the second press overwrites myLoadingScreenCopy. A loader ignores a
    // second start only on itself, and each press brings a new loader.
    Ref<Node> first = ui->myLoadingScreenCopy;
    ui->LevelSelect("Level02_5x5");
    EXPECT_NE(first.Get(), ui->myLoadingScreenCopy.Get());
    EXPECT_TRUE(ui->mySceneLoader->mySceneIsLoading);
}

TEST_F(UIManagerTest, LoadingScreenCoversTheScreenDrawnOnTop) {
    Open("Level01_4x4Easy");
    Node* win = world.CreateNode("Win Screen");
    // The higher sort order puts this root above the canvas, so the loading screen has to go under
    // it; as a child of the canvas it would be covered.
    win->AddBehaviour<UIRoot>()->sortOrder = 20;
    ui->RestartLevel();
    ASSERT_TRUE(ui->myLoadingScreenCopy);
    EXPECT_EQ(ui->myLoadingScreenCopy->Parent(), win);
}

TEST_F(UIManagerTest, QuitButtonQuits) {
    Open("MainMenu");
    ui->QuitGame();
    EXPECT_TRUE(world.QuitRequested());
}

TEST_F(UIManagerTest, ShowInGameUISetsEveryDirectChild) {
    Open("Level01_4x4Easy");
    ui->ShowInGameUI(false);
    for (int i = 0; i < canvas->ChildCount(); ++i) EXPECT_FALSE(canvas->Child(i)->ActiveSelf());
    ui->ShowInGameUI(true);
    // Showing does not bring back the earlier state: pages that were hidden before the call, such
    // as Level Select, come out active as well.
    for (int i = 0; i < canvas->ChildCount(); ++i) EXPECT_TRUE(canvas->Child(i)->ActiveSelf());
}

}  // namespace
