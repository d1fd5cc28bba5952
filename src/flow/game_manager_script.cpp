#include "flow/game_manager_script.h"

#include "flow/in_game_ui.h"
#include "flow/progress_keys.h"
#include "platform/audio/audio_channel.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "presentation/sound_manager.h"

namespace ember {

namespace {
constexpr const char* kMainMenuScene = "MainMenu";
constexpr const char* kWindowContents = "Window contents";
constexpr float kMusicVolume = 0.3f;
}  // namespace

Ref<GameManagerScript> GameManagerScript::Instance;

void GameManagerScript::Describe(Kind<GameManagerScript>& k) {
    k.Field("mySoundManager", &GameManagerScript::mySoundManager);
    k.Field("myWinScreen", &GameManagerScript::myWinScreen);
    k.Field("myLoseScreen", &GameManagerScript::myLoseScreen);
    k.Field("inGameMenu", &GameManagerScript::inGameMenu);
    k.Field("myDragParticleEffect", &GameManagerScript::myDragParticleEffect);
    k.Field("mySimulationIsStarted", &GameManagerScript::mySimulationIsStarted);
    k.Operation("ShowWinScreen", &GameManagerScript::ShowWinScreen);
    k.Operation("ShowLoseScreen", &GameManagerScript::ShowLoseScreen);
    k.Operation("SetGameStarted", &GameManagerScript::SetGameStarted);
}
EMBER_REGISTER_KIND(GameManagerScript);

bool GameManagerScript::IsDuplicate() const { return Instance && Instance.Get() != this; }

void GameManagerScript::Wake() {
    GetWorld().GetTime().targetFrameRate = 60;
    if (!Instance) {
        Instance = this;
    } else if (IsDuplicate()) {
        // A level started on its own carries a manager too; the first one stays the only one.
        GetWorld().Destroy(&GetNode());
        return;
    }
    GetWorld().KeepAcrossLoads(&GetNode());
    myInGameUI.Reset();
    if (mySoundManager) {
        mySoundManagerCopy = GetWorld().Instantiate(mySoundManager);
        if (mySoundManagerCopy) {
            // The copy is the live sound manager unless one already plays (then it leaves).
            auto* sound = mySoundManagerCopy->GetBehaviour<SoundManager>();
            if (sound && sound->MusicSource) {
                bool musicOn = GetWorld().Prefs().GetInt(progress_keys::kSettingsMusic) == 1;
                sound->MusicSource->SetVolume(musicOn ? kMusicVolume : 0.0f);
            }
        }
    }
}

void GameManagerScript::OnEnable() {
    if (IsDuplicate() || mySceneLoadedToken) return;
    mySceneLoadedToken =
        GetWorld().SubscribeSceneLoaded([this](const std::string& name) { OnSceneLoaded(name); });
}

void GameManagerScript::OnDisable() {
    if (!mySceneLoadedToken) return;
    GetWorld().UnsubscribeSceneLoaded(mySceneLoadedToken);
    mySceneLoadedToken = 0;
}

void GameManagerScript::FirstFrame() { mySimulationIsStarted = false; }

void GameManagerScript::OnSceneLoaded(const std::string& aSceneName) {
    World& world = GetWorld();
    if (aSceneName == kMainMenuScene) {
        if (myInGameUI) {
            world.Destroy(myInGameUI.Get());
            ShowInGameUI(myInGameUI.Get(), false);
        }
        if (SoundManager::Instance) SoundManager::Instance->PlayBackgroundMusic(0);
        return;
    }
    myInGameUI = inGameMenu ? world.Instantiate(inGameMenu) : nullptr;
    world.Prefs().SetString(progress_keys::kLastLevel, world.ActiveSceneName());
    if (myInGameUI) {
        ShowInGameUI(myInGameUI.Get(), true);
        LayOutInGameUI();
    }
    mySimulationIsStarted = false;
    if (SoundManager::Instance) SoundManager::Instance->PlayBackgroundMusic(1);
}

// The window contents sit in the top corner on the side of the player's free thumb.
void GameManagerScript::LayOutInGameUI() {
    bool leftHanded = GetWorld().Prefs().GetInt(progress_keys::kSettingsLeftHanded) == 1;
    Node* contents = myInGameUI->FindChild(kWindowContents);
    UIRect* rect = contents ? contents->GetBehaviour<UIRect>() : nullptr;
    if (!rect) return;
    Vec2 corner{leftHanded ? 0.0f : 1.0f, 1.0f};
    rect->anchorMin = corner;
    rect->anchorMax = corner;
    rect->pivot = corner;
    rect->anchoredPosition = {0, 0};
}

void GameManagerScript::ShowScreen(const Template& aScreen) {
    if (myInGameUI) ShowInGameUI(myInGameUI.Get(), false);
    if (aScreen) myShownScreens.emplace_back(GetWorld().Instantiate(aScreen));
}

void GameManagerScript::ShowWinScreen() {
    GetWorld().Haptics().Request(Haptic::Win);
    ShowScreen(myWinScreen);
}

void GameManagerScript::ShowLoseScreen() { ShowScreen(myLoseScreen); }

std::string GameManagerScript::GetCurrentLevelName() const {
    return LevelDisplayName(GetWorld().ActiveSceneName());
}

std::string GameManagerScript::LevelDisplayName(const std::string& aSceneName) {
    std::string piece = aSceneName.substr(0, aSceneName.find('_'));
    // Five letters, a space, then the two digits; a shorter name keeps what it has.
    if (piece.size() <= 5) return piece;
    return piece.substr(0, 5) + " " + piece.substr(5, 2);
}

}  // namespace ember
