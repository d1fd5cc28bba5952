#include <gtest/gtest.h>

#include <string>

#include "fire/current_bonus_script.h"
#include "flow/game_manager_script.h"
#include "flow/ui_manager.h"
#include "platform/audio/audio_channel.h"
#include "platform/content.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "presentation/sound_manager.h"

using namespace ember;

namespace {

// A scene that holds nothing but a copy of the game manager, as every scene does.
void OpenBareScene(World& aWorld, const std::string& aScene) {
    SceneDesc desc;
    std::string err;
    ASSERT_TRUE(ParseSceneText(R"({"nodes": [{"template": "game_manager"}]})", "test", desc, err))
        << err;
    ASSERT_TRUE(aWorld.ActivateScene(aScene, desc, err)) << err;
    aWorld.Step(1.0f / 60);
}

class GameManagerTest : public ::testing::Test {
protected:
    void Open(const std::string& scene) { OpenBareScene(world, scene); }
    GameManagerScript* Manager() { return GameManagerScript::Of(world); }
    AudioChannel* Music() { return SoundManager::Of(world)->MusicSource.Get(); }

    World world{EMBERPATH_CONTENT_DIR};
};

}  // namespace

TEST_F(GameManagerTest, ALaterCopyRemovesItselfAndTheFirstStaysInCharge) {
    Open("Level01_4x4Easy");
    GameManagerScript* first = Manager();
    ASSERT_NE(first, nullptr);
    Ref<Node> firstUI(first->GetInGameUI());
    SoundManager* sound = SoundManager::Of(world);
    ASSERT_NE(sound, nullptr);

    Open("Level02");  // brings its own copy
    world.Step(1.0f / 60);
    EXPECT_EQ(Manager(), first);
    EXPECT_EQ(world.FindBehaviours<GameManagerScript>(true).size(), 1u);
    EXPECT_EQ(world.FindBehaviours<SoundManager>(true).size(), 1u);
    EXPECT_EQ(SoundManager::Of(world), sound);
    // One fresh in-game UI for the new level; the old one went with its scene.
    EXPECT_FALSE(firstUI);
    ASSERT_NE(first->GetInGameUI(), nullptr);
    EXPECT_EQ(world.FindBehaviours<CurrentBonusScript>(true).size(), 1u);
}

// Each world has its own managers: two worlds alive at once never see each other's, and a later
// copy in one of them still gives way to that world's first.
TEST(GameManagerWorlds, TwoWorldsKeepTheirOwnManagers) {
    World a{EMBERPATH_CONTENT_DIR}, b{EMBERPATH_CONTENT_DIR};
    OpenBareScene(a, "Level01_4x4Easy");
    OpenBareScene(b, "Level01_4x4Easy");
    GameManagerScript* managerA = GameManagerScript::Of(a);
    GameManagerScript* managerB = GameManagerScript::Of(b);
    ASSERT_TRUE(managerA && managerB);
    EXPECT_NE(managerA, managerB);
    EXPECT_EQ(&managerA->GetWorld(), &a);
    EXPECT_EQ(&managerB->GetWorld(), &b);
    ASSERT_TRUE(SoundManager::Of(a) && SoundManager::Of(b));
    EXPECT_NE(SoundManager::Of(a), SoundManager::Of(b));
    EXPECT_EQ(GameRun::Of(a), managerA);
    EXPECT_EQ(GameSounds::Of(b), SoundManager::Of(b));

    managerA->SetGameStarted(true);
    EXPECT_FALSE(managerB->GetIsgameStarted());
    ASSERT_NE(managerB->GetInGameUI(), nullptr);

    OpenBareScene(a, "Level02");  // brings its own copy, which removes itself
    a.Step(1.0f / 60);
    EXPECT_EQ(GameManagerScript::Of(a), managerA);
    EXPECT_EQ(a.FindBehaviours<GameManagerScript>(true).size(), 1u);
    EXPECT_EQ(a.FindBehaviours<SoundManager>(true).size(), 1u);
    EXPECT_EQ(GameManagerScript::Of(b), managerB);
    EXPECT_EQ(b.FindBehaviours<GameManagerScript>(true).size(), 1u);
}

TEST(GameManagerSettings, MusicVolumeFollowsTheMusicSetting) {
    struct Case {
        int setting;  // -1: absent
        float volume;
    };
    // A fresh store plays music: absent means on.
    for (const Case& c : {Case{-1, 0.3f}, Case{0, 0.0f}, Case{1, 0.3f}}) {
        World w{EMBERPATH_CONTENT_DIR};
        if (c.setting >= 0) w.Prefs().SetInt("SettingsMusic", c.setting);
        OpenBareScene(w, "Level01_4x4Easy");
        ASSERT_TRUE(SoundManager::Of(w));
        EXPECT_FLOAT_EQ(SoundManager::Of(w)->MusicSource->GetVolume(), c.volume) << c.setting;
        EXPECT_EQ(w.GetTime().targetFrameRate, 60);
    }
}

// The sound-effects setting silences the effects and interface channels from the start (absent:
// on); switched back on, they return to the template's volumes.
TEST(GameManagerSettings, SoundEffectsFollowTheirSetting) {
    for (int setting : {-1, 0, 1}) {
        SCOPED_TRACE(setting);
        World w{EMBERPATH_CONTENT_DIR};
        if (setting >= 0) w.Prefs().SetInt("SettingsSoundEffects", setting);
        OpenBareScene(w, "Level01_4x4Easy");
        SoundManager* sm = SoundManager::Of(w);
        ASSERT_TRUE(sm);
        bool on = setting != 0;
        EXPECT_FLOAT_EQ(sm->EffectsSource->GetVolume(), on ? 0.8f : 0.0f);
        EXPECT_FLOAT_EQ(sm->GUISource->GetVolume(), on ? 0.7f : 0.0f);
        sm->SetSoundEffectsOn(true);
        EXPECT_FLOAT_EQ(sm->EffectsSource->GetVolume(), 0.8f);
        EXPECT_FLOAT_EQ(sm->GUISource->GetVolume(), 0.7f);
        sm->SetSoundEffectsOn(false);
        EXPECT_FLOAT_EQ(sm->EffectsSource->GetVolume(), 0.0f);
        EXPECT_FLOAT_EQ(sm->MusicSource->GetVolume(), 0.3f);  // music has its own setting
    }
}

TEST_F(GameManagerTest, EachSceneGetsItsMusicAndLevelsAreRecordedToContinueFrom) {
    world.Prefs().SetInt("SettingsMusic", 1);
    Open("MainMenu");
    SoundManager* sound = SoundManager::Of(world);
    EXPECT_EQ(Music()->GetClip(), sound->myBackgroundMusic[0]);
    EXPECT_EQ(Manager()->GetInGameUI(), nullptr);
    EXPECT_EQ(world.Prefs().GetString("LastLevel"), "");

    for (const char* scene : {"Tutorial", "Level01_4x4Easy"}) {
        Open(scene);
        EXPECT_EQ(Music()->GetClip(), sound->myBackgroundMusic[1]) << scene;
        EXPECT_TRUE(Music()->IsPlaying());
        EXPECT_EQ(world.Prefs().GetString("LastLevel"), scene);
        EXPECT_NE(Manager()->GetInGameUI(), nullptr) << scene;
    }

    // The run flag drops at every level load.
    Manager()->SetGameStarted(true);
    Open("Level01_4x4Easy");
    EXPECT_FALSE(Manager()->GetIsgameStarted());

    Open("MainMenu");
    EXPECT_EQ(Manager()->GetInGameUI(), nullptr);
    EXPECT_EQ(Music()->GetClip(), sound->myBackgroundMusic[0]);
    EXPECT_EQ(world.Prefs().GetString("LastLevel"), "Level01_4x4Easy");
}

TEST(GameManagerSettings, WindowContentsSitOnTheSideOfTheHandSetting) {
    struct Case {
        int setting;  // -1: absent
        bool left;
    };
    for (const Case& c : {Case{-1, false}, Case{0, false}, Case{1, true}}) {
        for (Vec2 size : {Vec2{1280, 720}, Vec2{1170, 540}}) {
            World w{EMBERPATH_CONTENT_DIR};
            w.SetScreenSize(size);
            if (c.setting >= 0) w.Prefs().SetInt("SettingsLeftHanded", c.setting);
            OpenBareScene(w, "Level01_4x4Easy");
            Node* ui = GameManagerScript::Of(w)->GetInGameUI();
            ASSERT_NE(ui, nullptr);
            auto* rect = ui->FindChild("Window contents")->GetBehaviour<UIRect>();
            SCOPED_TRACE(std::to_string(c.setting) + " at " + std::to_string(int(size.x)));
            EXPECT_EQ(rect->mirrored, c.left);
            ScreenRect r = rect->ScreenRectangle();
            // In the top corner of the hand's side, flush with the edges.
            EXPECT_NEAR(c.left ? r.x : size.x - r.x - r.w, 0, 0.01f);
            EXPECT_NEAR(r.y + r.h, size.y, 0.01f);
        }
    }
}

TEST_F(GameManagerTest, EveryWinOrLossAddsOneScreen) {
    Open("Level01_4x4Easy");
    Manager()->ShowWinScreen();
    Manager()->ShowWinScreen();
    Manager()->ShowLoseScreen();
    ASSERT_EQ(Manager()->myShownScreens.size(), 3u);
    EXPECT_EQ(Manager()->myShownScreens[0]->name, "Win Screen");
    EXPECT_EQ(Manager()->myShownScreens[2]->name, "Lose Screen");
    // They belong to the level and go with it.
    Open("Level01_4x4Easy");
    for (auto& s : Manager()->myShownScreens) EXPECT_FALSE(s);
}

// The menu behaviour on the in-game UI's root shows all of its children as a level loads, hides
// them for a win, and the main menu removes the whole UI.
TEST_F(GameManagerTest, AWinHidesTheInGameUIAndTheMainMenuRemovesIt) {
    NodeDesc menu;
    menu.name = "Hidden Menu";
    menu.components = {{"UIRoot", {}}, {"CurrentBonusScript", {}}, {"UIManager", {}}};
    NodeDesc contents;
    contents.name = "Window contents";
    contents.active = false;
    contents.components = {{"UIRect", {}}};
    menu.children = {contents};
    world.Content().AddTemplate("test/hidden_menu", menu);
    Open("MainMenu");
    std::string err;
    ASSERT_TRUE(world.Content().GetTemplate("test/hidden_menu", Manager()->inGameMenu, err)) << err;

    Open("Level01_4x4Easy");
    Ref<Node> ui(Manager()->GetInGameUI());
    ASSERT_TRUE(ui);
    Node* window = ui->FindChild("Window contents");
    EXPECT_TRUE(window->ActiveSelf());
    Manager()->ShowWinScreen();
    EXPECT_FALSE(window->ActiveSelf());
    EXPECT_EQ(Manager()->myShownScreens.size(), 1u);
    Open("MainMenu");
    EXPECT_FALSE(ui);
    EXPECT_EQ(Manager()->GetInGameUI(), nullptr);
}

// The level selection and the in-game panel share it.
TEST(GameManagerNames, LevelNamesReadAsWordAndNumberOtherScenesStandWhole) {
    const std::pair<const char*, const char*> cases[] = {
        {"Level01_4x4Easy", "Level 01"},
        {"Level12_8x8", "Level 12"},
        {"Level12", "Level 12"},
        {"Level3_Short", "Level 3"},
        {"Tutorial", "Tutorial"},
        {"Tutorial_2", "Tutorial_2"},
        {"Level1x_A", "Level1x_A"},
        {"Intro", "Intro"},
        {"Lvl_1", "Lvl_1"},
        {"", ""},
    };
    for (auto [scene, want] : cases) EXPECT_EQ(GameManagerScript::LevelDisplayName(scene), want) << scene;
}

// Any scene may be the first one opened (--scene), so each brings a manager of its own.
TEST(GameManagerContent, EverySceneOfTheListHoldsAManager) {
    World w{EMBERPATH_CONTENT_DIR};
    ASSERT_FALSE(w.SceneList().empty());
    for (const std::string& scene : w.SceneList()) {
        SceneDesc desc;
        std::string err;
        if (!w.Content().ParseScene(scene, desc, err)) continue;  // not written yet
        bool found = false;
        for (const NodeDesc& root : desc.roots) {
            found = found || root.templateName == "game_manager";
            for (const ComponentDesc& c : root.components) found = found || c.kind == "GameManagerScript";
        }
        EXPECT_TRUE(found) << scene;
    }
}
