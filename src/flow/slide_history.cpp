/*
 * Keeps two stacks of board snapshots, one to undo and one to redo, each entry paired with the
 * slide count that belonged to that board. A recorded slide pushes the board as it was before;
 * undo and redo move one entry across while the live board takes its place on the other stack.
 * Each change raises the board version and refreshes the display. The display is also refreshed
 * every frame, because the buttons depend on pause and run state as well as on the stacks.
 */
#include "flow/slide_history.h"

#include "board/object_on_grid.h"
#include "fire/start_object_script.h"
#include "flow/game_manager_script.h"
#include "flow/level_goals.h"
#include "flow/level_par.h"
#include "flow/level_result.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "presentation/sound_manager.h"

namespace ember {

namespace {
void PlayClick(World& aWorld) {
    if (SoundManager* sound = SoundManager::Of(aWorld)) sound->PlayMenuClickSound();
}
}  // namespace

SlideHistory* SlideHistory::Find(World& aWorld) { return aWorld.FindBehaviour<SlideHistory>(); }

bool SlideHistory::Arranging() const {
    // Nothing changes under the leave prompt, which pauses the game.
    GameManagerScript* manager = GameManagerScript::Of(GetWorld());
    // Without a game manager the board counts as being arranged.
    return !manager || (!manager->GetIsgameStarted() && !manager->IsPaused());
}

bool SlideHistory::CanUndo() const { return Arranging() && !myUndo.empty(); }
bool SlideHistory::CanRedo() const { return Arranging() && !myRedo.empty(); }

bool SlideHistory::CanRearrange() const {
    if (!Arranging() || !myHasLevelStart) return false;
    // Pieces as the level set them: nothing to put back. Only a change of the board can change it.
    if (myRearrangeVersion != myBoardVersion) {
        // ShowState asks every frame, so the board is captured and compared once per version and
        // the answer is kept.
        myRearrangeVersion = myBoardVersion;
        myBoardIsAsSet = CaptureBoard(GetWorld()).SameArrangement(myLevelStart);
    }
    return !myBoardIsAsSet;
}

void SlideHistory::RecordSlide(BoardSnapshot aBefore, ObjectOnGrid* aObject,
                               NeighborDirection aDirection) {
    if (!myHasLevelStart) {
        // Nothing has moved before the first slide: the board stands as the level set it.
        myLevelStart = aBefore;
        myHasLevelStart = true;
    }
    // The entry holds the count from before the slide: the first slide stores 0 and the counter
    // then goes to 1. The move empties aBefore, so the copy into myLevelStart has to come first.
    myUndo.push_back({std::move(aBefore), mySlideCount});
    // A new slide starts from a different board, so the undone slides no longer follow from it.
    myRedo.clear();
    ++mySlideCount;
    myLastSlideObject = aObject;
    myLastSlideDirection = aDirection;
    Changed();
}

void SlideHistory::Step(std::vector<Entry>& aFrom, std::vector<Entry>& aTo) {
    if (!Arranging() || aFrom.empty()) return;
    // Captured before RestoreBoard replaces the live board. After three slides, Undo puts this
    // board on the redo stack with 3 and restores the one stored with 2; Redo then brings back 3.
    aTo.push_back({CaptureBoard(GetWorld()), mySlideCount});
    Entry e = std::move(aFrom.back());
    aFrom.pop_back();
    RestoreBoard(e.board);
    mySlideCount = e.slides;
    // The board now comes from a snapshot, so no last slide describes how it was reached.
    myLastSlideObject = nullptr;
    myLastSlideDirection = NeighborDirection::Invalid;
    PlayClick(GetWorld());
    Changed();
}

void SlideHistory::Undo() { Step(myUndo, myRedo); }
void SlideHistory::Redo() { Step(myRedo, myUndo); }

void SlideHistory::Rearrange() {
    if (!CanRearrange()) return;
    // Pushed like a slide, so a single Undo brings back both the arrangement and its count.
    myUndo.push_back({CaptureBoard(GetWorld()), mySlideCount});
    myRedo.clear();
    RestoreBoard(myLevelStart);
    mySlideCount = 0;
    myLastSlideObject = nullptr;
    myLastSlideDirection = NeighborDirection::Invalid;
    PlayClick(GetWorld());
    Changed();
}

void SlideHistory::Changed() {
    // Raised before ShowState, whose CanRearrange would otherwise answer from the previous board's
    // result.
    ++myBoardVersion;
    ShowState();
}

void SlideHistory::ShowState() {
    if (UIText* text = mySlideCountText.Get()) {
        // The player's best so far beside par, as the level selection shows it. Shown every
        // frame, read again only when the preferences or the scene change.
        World& world = GetWorld();
        const std::string& scene = world.ActiveSceneName();
        if (myShown.prefsVersion != world.Prefs().Version() || myShown.scene != scene) {
            myShown.prefsVersion = world.Prefs().Version();
            myShown.scene = scene;
            LevelResult best;
            myShown.best = ReadBestResult(world.Prefs(), scene, best) ? best.slides : 0;
            // No real count is -1, so the text below is made again with the new best even if the
            // slide count has not changed.
            myShown.slides = -1;
        }
        int par = LevelPar::Of(world);
        if (myShown.slides != mySlideCount || myShown.par != par || myShown.text.empty()) {
            myShown.slides = mySlideCount;
            myShown.par = par;
            std::string goal = BestAndParText(myShown.best, par);
            // With an empty goal the label stays a single line, such as "Slides 4".
            myShown.text = "Slides " + std::to_string(mySlideCount);
            if (!goal.empty()) myShown.text += "\n" + goal;
        }
        if (text->text != myShown.text) text->text = myShown.text;
    }
    if (UIButton* b = myUndoButton.Get()) b->interactable = CanUndo();
    if (UIButton* b = myRedoButton.Get()) b->interactable = CanRedo();
    if (UIButton* b = myRearrangeButton.Get()) b->interactable = CanRearrange();
}

void SlideHistory::FirstFrame() {
    // A scene without a board to arrange (the tutorial's lesson) has no use for the help bar.
    if (!GetWorld().FindBehaviour<StartObject_Script>()) GetNode().SetActive(false);
}

void SlideHistory::Frame() {
    const InputState& in = GetWorld().Input();
    // No check is needed here: Step does nothing on an empty stack or outside arranging.
    if (in.Pressed(Key::Backspace) || (in.Held(Key::Ctrl) && in.Pressed(Key::Z))) Undo();
    if (in.Held(Key::Ctrl) && in.Pressed(Key::Y)) Redo();
    ShowState();
}

void SlideHistory::Describe(Kind<SlideHistory>& k) {
    k.Field("mySlideCountText", &SlideHistory::mySlideCountText);
    k.Field("myUndoButton", &SlideHistory::myUndoButton);
    k.Field("myRedoButton", &SlideHistory::myRedoButton);
    k.Field("myRearrangeButton", &SlideHistory::myRearrangeButton);
    k.Operation("Undo", &SlideHistory::Undo);
    k.Operation("Redo", &SlideHistory::Redo);
    k.Operation("Rearrange", &SlideHistory::Rearrange);
}

EMBER_REGISTER_KIND(SlideHistory);

}  // namespace ember
