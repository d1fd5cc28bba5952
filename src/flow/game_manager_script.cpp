#include "flow/game_manager_script.h"

#include "flow/level_renames.h"

#include "board/object_on_grid_child.h"
#include "board/tile.h"
#include "character/character_move_script.h"
#include "fire/current_bonus_script.h"
#include "fire/start_object_script.h"
#include "flow/hint_script.h"
#include "flow/in_game_ui.h"
#include "flow/level_par.h"
#include "flow/level_renames.h"
#include "flow/slide_history.h"
#include "flow/ui_manager.h"
#include "progress/progress_keys.h"
#include "platform/audio/audio_channel.h"
#include "platform/content.h"
#include "platform/file_read.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "rooms/room_play.h"
#include "presentation/sound_manager.h"
#include "rooms/room_record.h"

namespace ember {

namespace {
constexpr const char* kMainMenuScene = "MainMenu";
constexpr const char* kWindowContents = "Window contents";
constexpr const char* kHelpBar = "HelpBar";
constexpr const char* kScreenPanel = "Panel";
constexpr float kMusicVolume = 0.3f;
}  // namespace

GameManagerScript* GameManagerScript::Of(World& aWorld) {
    return dynamic_cast<GameManagerScript*>(GameRun::Of(aWorld));
}

void GameManagerScript::Describe(Kind<GameManagerScript>& k) {
    k.Field("mySoundManager", &GameManagerScript::mySoundManager);
    k.Field("myWinScreen", &GameManagerScript::myWinScreen);
    k.Field("myLoseScreen", &GameManagerScript::myLoseScreen);
    k.Field("inGameMenu", &GameManagerScript::inGameMenu);
    k.Field("myDragParticleEffect", &GameManagerScript::myDragParticleEffect);
    k.Field("myChainBreakMark", &GameManagerScript::myChainBreakMark);
    k.Field("mySimulationIsStarted", &GameManagerScript::mySimulationIsStarted);
    k.Operation("ShowWinScreen", &GameManagerScript::ShowWinScreen);
    k.Operation("ShowLoseScreen", &GameManagerScript::ShowLoseScreen);
    k.Operation("TryAgain", &GameManagerScript::TryAgain);
    k.Operation("SetGameStarted", &GameManagerScript::SetGameStarted);
}
EMBER_REGISTER_KIND(GameManagerScript);

bool GameManagerScript::IsDuplicate() const {
    GameRun* first = GameRun::Of(GetWorld());
    return first && first != this;
}

void GameManagerScript::Wake() {
    GetWorld().GetTime().targetFrameRate = 60;
    if (!Register()) {
        // A level started on its own carries a manager too; the first one stays the only one.
        GetWorld().Destroy(&GetNode());
        return;
    }
    GetWorld().KeepAcrossLoads(&GetNode());
    CarryOverProgress();
    myInGameUI.Reset();
    if (mySoundManager) {
        mySoundManagerCopy = GetWorld().Instantiate(mySoundManager);
        if (mySoundManagerCopy) {
            // The copy is the live sound manager unless one already plays (then it leaves).
            auto* sound = mySoundManagerCopy->GetBehaviour<SoundManager>();
            if (sound && sound->MusicSource) {
                bool musicOn = SettingIsOn(GetWorld().Prefs(), progress_keys::kSettingsMusic);
                sound->MusicSource->SetVolume(musicOn ? kMusicVolume : 0.0f);
            }
        }
    }
}

// Progress saved under a level's old name moves to its new one before any screen reads it.
void GameManagerScript::CarryOverProgress() {
    std::string error;
    FileReadStatus status = FileReadStatus::Ok;
    std::string text = GetWorld().Content().ReadFile(kLevelRenamesFile, error, &status);
    if (status == FileReadStatus::Missing) return;
    std::vector<LevelRename> renames;
    if (!error.empty() || !ParseLevelRenames(text, kLevelRenamesFile, renames, error)) {
        GetWorld().Log().Error(error);
        return;
    }
    CarryOverRenamedLevels(GetWorld().Prefs(), renames);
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

void GameManagerScript::SetPaused(bool aPaused) { GetWorld().GetTime().timeScale = aPaused ? 0.0f : 1.0f; }

void GameManagerScript::OnSceneLoaded(const std::string& aSceneName) {
    World& world = GetWorld();
    SetPaused(false);  // a prompt left by loading another scene no longer holds the game
    if (aSceneName == kMainMenuScene || aSceneName == progress_keys::kRoomsScene) {
        if (myInGameUI) {
            world.Destroy(myInGameUI.Get());
            ShowInGameUI(myInGameUI.Get(), false);
        }
        if (SoundManager* sound = SoundManager::Of(world)) sound->PlayBackgroundMusic(0);
        return;
    }
    myInGameUI = inGameMenu ? world.Instantiate(inGameMenu) : nullptr;
    // A player's room is not in the scene list: "Play" goes on with the levels.
    if (world.SceneIndex(aSceneName) >= 0) world.Prefs().SetString(progress_keys::kLastLevel, aSceneName);
    if (myInGameUI) {
        ShowInGameUI(myInGameUI.Get(), true);
        LayOutInGameUI();
    }
    mySimulationIsStarted = false;
    if (SoundManager* sound = SoundManager::Of(world)) sound->PlayBackgroundMusic(1);
}

namespace {
// A bar and its buttons change sides together, so the main action stays at the thumb's end.
void MirrorBar(Node* aBar, bool aMirrored) {
    if (!aBar) return;
    if (UIRect* r = aBar->GetBehaviour<UIRect>()) r->mirrored = aMirrored;
    for (int i = 0; i < aBar->ChildCount(); ++i)
        if (UIRect* r = aBar->Child(i)->GetBehaviour<UIRect>()) r->mirrored = aMirrored;
}
}  // namespace

// The window contents keep the corner (or edge) their layout gives them on the side of the
// player's free thumb, "Light it!" at that corner's end: the left-handed setting mirrors the
// panel and the help bar (a column beside the board, or along the bottom its buttons the other
// way).
void GameManagerScript::LayOutInGameUI() {
    bool leftHanded = SettingIsOn(GetWorld().Prefs(), progress_keys::kSettingsLeftHanded, false);
    Node* contents = myInGameUI->FindChild(kWindowContents);
    if (!contents || !contents->GetBehaviour<UIRect>()) return;
    MirrorBar(contents, leftHanded);
    MirrorBar(myInGameUI->FindChild(kHelpBar), leftHanded);
    MirrorBar(myInGameUI->FindChild("Caption"), leftHanded);
}

void GameManagerScript::ShowScreen(const Template& aScreen) {
    if (myInGameUI) ShowInGameUI(myInGameUI.Get(), false);
    if (!aScreen) return;
    Node* screen = GetWorld().Instantiate(aScreen);
    myShownScreens.emplace_back(screen);
    SayWhereButtonsGo(*screen);
    // A panel beside the board (the lose screen on a phone on its side) takes the help bar's side.
    if (Node* panel = screen->FindChild(kScreenPanel))
        if (UIRect* r = panel->GetBehaviour<UIRect>())
            r->mirrored = SettingIsOn(GetWorld().Prefs(), progress_keys::kSettingsLeftHanded, false);
}

// In a player's room "Next level" and "Main menu" both lead back to the Rooms scene: to the
// editor after a room tried from it, to My rooms otherwise. The buttons say so.
void GameManagerScript::SayWhereButtonsGo(Node& aScreen) {
    World& world = GetWorld();
    if (!rooms::IsRoomLive(world)) return;
    const char* back = world.ActiveSceneName() == rooms::kTrialRoomScene ? "Back to the editor" : "My rooms";
    aScreen.VisitDown(true, [&](const Node& n) {
        if (auto* text = const_cast<Node&>(n).GetBehaviour<UIText>())
            if (text->text == "Next level" || text->text == "Main menu") text->text = back;
        return true;
    });
}

void GameManagerScript::ShowWinScreen() {
    RecordWin();
    GetWorld().Haptics().Request(Haptic::Win);
    ShowScreen(myWinScreen);
}

// Read while the in-game UI is still shown: its help bar holds the run's slides and hints.
void GameManagerScript::RecordWin() {
    World& world = GetWorld();
    myLastResult = {};
    if (SlideHistory* history = SlideHistory::Find(world)) myLastResult.slides = history->GetSlideCount();
    if (HintScript* hints = world.FindBehaviour<HintScript>()) myLastResult.hints = hints->GetHintsUsed();
    myLastResult.par = LevelPar::Of(world);
    myLastResultIsBest = RecordResult(world.Prefs(), world.ActiveSceneName(), myLastResult);
}

void GameManagerScript::ShowLoseScreen() {
    ShowScreen(myLoseScreen);
    if (SoundManager* sound = SoundManager::Of(GetWorld())) sound->PlayLoseSound();
    MarkChainBreak();
}

// The runner's last path point is where the chain broke: the piece it stopped at, the water
// barrel that put it out, or the free tile of a dead end. The ring lies on that tile.
void GameManagerScript::MarkChainBreak() {
    World& world = GetWorld();
    CharacterMoveScript* runner = world.FindBehaviour<CharacterMoveScript>();
    Node* at = nullptr;
    if (runner)
        for (const Ref<Node>& point : runner->myPath)
            if (point) at = point.Get();
    if (!at) {
        StartObject_Script* start = world.FindBehaviour<StartObject_Script>();
        at = start ? &start->GetNode() : nullptr;
    }
    myChainBreakAt = at;
    if (!at || !myChainBreakMark) return;
    Tile* tile = at->GetBehaviour<Tile>();
    if (auto* part = at->GetBehaviour<ObjectOnGridChild>()) tile = part->myTile.Get();
    Vec3 spot = tile ? tile->GetNode().Position() + Vec3{0, 0.52f, 0} : at->Position();
    if (Node* old = myChainBreakMarkCopy.Get()) world.Destroy(old);
    myChainBreakMarkCopy = world.Instantiate(myChainBreakMark, spot, Quat());
}

void GameManagerScript::CloseEndScreens() {
    for (const Ref<Node>& screen : myShownScreens)
        if (Node* n = screen.Get()) GetWorld().Destroy(n);
    myShownScreens.clear();
    if (Node* mark = myChainBreakMarkCopy.Get()) GetWorld().Destroy(mark);
    myChainBreakMarkCopy.Reset();
    myChainBreakAt.Reset();
    Node* ui = myInGameUI.Get();
    UIManager* menus = ui ? ui->GetBehaviour<UIManager>() : nullptr;
    if (!menus) return;
    // Only the buttons come back: the level name and the leave prompt stay hidden.
    menus->ShowInGameUI(true);
    menus->HideBackToMainMenuButtons();
    menus->HideLevelNamePanel();
}

void GameManagerScript::HideLevelName() {
    if (UIManager* menus = myInGameUI ? myInGameUI->GetBehaviour<UIManager>() : nullptr)
        menus->HideLevelNamePanelAnimation();
}

void GameManagerScript::TryAgain() {
    if (auto* start = GetWorld().FindBehaviour<StartObject_Script>()) start->StopSimulation();
    // A fresh run: flasks lit in the lost one do not count for the next win.
    if (CurrentBonusScript* bonus = CurrentBonusScript::OfInGameUI(GetWorld())) bonus->ResetCurrentBonus();
    CloseEndScreens();
}

void GameManagerScript::SetDragParticleScale(Vec3 scale) {
    if (!myDragParticleEffect) return;
    auto desc = std::make_shared<NodeDesc>(*myDragParticleEffect.Desc());
    desc->scale = scale;
    myDragParticleEffect = Template(myDragParticleEffect.Name(), std::move(desc));
}

std::string GameManagerScript::GetCurrentLevelName() const {
    if (std::string room = RoomRecord::NameOf(GetWorld()); !room.empty()) return room;
    return LevelDisplayName(GetWorld().ActiveSceneName());
}

std::string GameManagerScript::LevelDisplayName(const std::string& aSceneName) {
    std::string piece = aSceneName.substr(0, aSceneName.find('_'));
    // A level's name ("Level01_4x4Easy") reads as its five letters, a space and its number; any
    // other scene ("Tutorial") is shown whole.
    auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    bool levelShaped = (piece.size() == 6 || piece.size() == 7) && isDigit(piece[5]) &&
                       (piece.size() == 6 || isDigit(piece[6]));
    for (size_t i = 0; levelShaped && i < 5; ++i) levelShaped = isLetter(piece[i]);
    if (!levelShaped) return aSceneName;
    return piece.substr(0, 5) + " " + piece.substr(5);
}

}  // namespace ember
