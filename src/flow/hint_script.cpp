/*
 * Runs the hint as a state machine that Frame drives. A press either shows the next step of a plan
 * that still fits the board or only asks for a search; Frame waits for the board to come to rest
 * and then lets the search run slice by slice. The plan found is tied to a board version: making
 * the hinted slide moves it on by one step, while any other change makes it unusable. Both kinds
 * of change clear what is on show, so the arrow and messages never outlive the board they speak
 * of.
 */
#include "flow/hint_script.h"

#include <chrono>
#include <algorithm>
#include <cmath>

#include "board/object_on_grid.h"
#include "board/object_on_grid_child.h"
#include "control/touch_input_handler.h"
#include "flow/game_manager_script.h"
#include "flow/slide_history.h"
#include "platform/camera.h"
#include "platform/memory.h"
#include "platform/node.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "presentation/sound_manager.h"
#include "solver/board_reader.h"

namespace ember {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kHintLabel = "Hint";
constexpr const char* kReadyMessage = "It is ready: light the fire!";
// The arrow floats over the piece and nudges the way it should go.
constexpr float kArrowHeight = 0.55f;
// The nudge is lead plus or minus bob, so the arrow swings between 0.18 and 0.42 ahead of the
// piece's centre and never falls behind it.
constexpr float kArrowLead = 0.3f;
constexpr float kArrowBob = 0.12f;

// Averages the parts still present: two parts at x 1 and x 2 give 1.5. With none left the node's
// own position serves, which also avoids dividing by zero.
Vec3 PieceCentre(ObjectOnGrid& o) {
    Vec3 sum;
    int n = 0;
    for (auto& part : o.myChildren)
        if (part) sum = sum + part->GetNode().Position(), ++n;
    return n ? sum * (1.0f / n) : o.GetNode().Position();
}

}  // namespace

// Without a game manager the board counts as being arranged, so hints stay available.
bool HintScript::Arranging() const {
    GameManagerScript* manager = GameManagerScript::Of(GetWorld());
    return !manager || !manager->GetIsgameStarted();
}

int HintScript::BoardVersion() {
    SlideHistory* h = SlideHistory::Find(GetWorld());
    return h ? h->GetBoardVersion() : 0;
}

void HintScript::ShowHint() {
    // Presses during a run or a search are dropped before the click sound is played.
    if (!Arranging() || myState == HintState::Waiting || myState == HintState::Thinking) return;
    if (SoundManager* sound = SoundManager::Of(GetWorld())) sound->PlayMenuClickSound();
    // The arrow, or the word that the board is ready or stuck, is on show already.
    if (myState == HintState::Showing || myState == HintState::Ready || myState == HintState::NoWin ||
        myState == HintState::TooLarge)
        return;
    // The plan still belongs to this board, so no search is needed. After the first of three
    // slides was followed, myPlanStep is 1 and the second slide is shown; at 3 the plan is used up
    // and the board is ready.
    if (myPlanVersion == BoardVersion()) {
        if (myPlanStep < myPlan.size()) {
            Show(myPlan[myPlanStep]);
        } else {
            myState = HintState::Ready;
            Say(kReadyMessage);
        }
        return;
    }
    // Only the request is noted here; Frame starts the search, as pieces may still be gliding.
    myState = HintState::Waiting;
    if (myLabel) myLabel->text = "Thinking";
    Say("");
}

// The early return matters because Forget comes here on every board change: memory is handed back
// only when a search was really freed.
void HintScript::DropSearch() {
    if (!mySearch && !myFinishedSearch) return;
    mySearch.reset();
    myFinishedSearch.reset();
    ReturnFreedMemory();
}

// Clears the display and any search but leaves the plan, its step and its version alone, so a
// followed plan can go on at the next press.
void HintScript::Forget() {
    DropSearch();
    HideArrow();
    Say("");
    if (myLabel) myLabel->text = kHintLabel;
    myState = HintState::Idle;
}

void HintScript::BeginSearch() {
    World& world = GetWorld();
    solve::Board board;
    std::string error;
    if (!solve::ReadLiveBoard(world, board, error)) {
        world.Log().Error("Hint: " + error);
        Forget();
        // Has to come after Forget, which blanks the message line.
        Say("No hint for this board.");
        return;
    }
    solve::SearchLimits limits;
    limits.wantAllBonus = false;
    limits.maxArrangements = mySearchBudget;
    // The board reader lists the grid objects in this order.
    myObjects.clear();
    for (ObjectOnGrid* o : world.FindBehaviours<ObjectOnGrid>()) myObjects.emplace_back(o);
    mySearch = std::make_unique<solve::SlideSearch>(board, limits);
    myState = HintState::Thinking;
}

// The clock starts before BeginSearch, so reading the board and setting up the search count
// towards the first slice.
void HintScript::Think() {
    auto start = Clock::now();
    // Going through microseconds keeps fractions of a millisecond: 2.5 becomes 2500.
    auto deadline = start + std::chrono::microseconds(static_cast<int64_t>(mySliceMilliseconds * 1000));
    if (!mySearch) BeginSearch();
    // The board could not be read; BeginSearch has already gone back to Idle and told the player.
    if (!mySearch) return;
    // Replays (headless) judge a fixed number of arrangements per frame instead: the same frames
    // on every machine.
    bool done = GetWorld().SlicesByAmount() ? mySearch->Run(Clock::time_point::max(), mySliceArrangements)
                                            : mySearch->Run(deadline);
    double slice = std::chrono::duration<double>(Clock::now() - start).count();
    mySearchSeconds += slice;
    if (slice > myLongestSliceSeconds) myLongestSliceSeconds = slice;
    if (myLabel) {
        static const char* const kDots[] = {"Thinking", "Thinking.", "Thinking..", "Thinking..."};
        // The text changes three times a second: at 1.5 s the product 4.5 is cut to 4, and 4 % 4
        // picks the label without dots.
        myLabel->text = kDots[static_cast<int>(GetTime().realTime * 3) % 4];
    }
    if (!done) return;
    solve::SearchResult result = mySearch->Result();
    // The result is taken first because mySearch is empty after the move. That emptiness is also
    // what makes a later Think begin a new search.
    myFinishedSearch = std::move(mySearch);
    if (myLabel) myLabel->text = kHintLabel;
    // Running into the limit proves nothing about the board, so "no win" is said only when the
    // search ended by itself. A win that was found is used even if the limit was hit.
    if (!result.fewest.found && result.hitLimit) {
        myState = HintState::TooLarge;
        myPlanVersion = -1;
        Say("Too many ways from here to find a hint: this one is yours to solve.");
        return;
    }
    if (!result.fewest.found) {
        myState = HintState::NoWin;
        myPlanVersion = -1;
        Say("No win from here: undo a slide.");
        return;
    }
    myPlan.clear();
    for (const solve::Slide& s : result.fewest.slides) myPlan.push_back(s);
    myPlanStep = 0;
    // Frame drops a search as soon as the version changes, so the version read now is still the
    // one the search began on.
    myPlanVersion = BoardVersion();
    if (myPlan.empty()) {
        myState = HintState::Ready;
        Say(kReadyMessage);
        return;
    }
    Show(myPlan[0]);
}

// The slide names its piece by index into myObjects. An index out of range, or a piece gone since
// the search, ends the hint instead of drawing an arrow at nothing.
void HintScript::Show(const solve::Slide& aSlide) {
    ObjectOnGrid* object = aSlide.object >= 0 && aSlide.object < static_cast<int>(myObjects.size())
                               ? myObjects[aSlide.object].Get()
                               : nullptr;
    if (!object) {
        Forget();
        return;
    }
    myHintObject = object;
    myHintDirection = static_cast<NeighborDirection>(aSlide.dir);
    solve::Board board;
    std::string error;
    std::vector<int> seen;
    if (solve::ReadLiveBoard(GetWorld(), board, error)) seen = solve::StartArrangement(board);
    // The piece and direction complete the key, so two different hints on one arrangement count as
    // two.
    seen.push_back(aSlide.object);
    seen.push_back(aSlide.dir);
    if (myHintsSeen.insert(std::move(seen)).second) ++myHintsUsed;
    myState = HintState::Showing;
    myArrowTime = 0;
    // An earlier arrow goes before the new one is made; otherwise its reference would be
    // overwritten and it would stay on the board.
    HideArrow();
    if (myArrow)
        myArrowCopy = GetWorld().Instantiate(myArrow, PieceCentre(*object) + Vec3{0, kArrowHeight, 0},
                                             Quat::Euler({0, DirectionYawDegrees(myHintDirection), 0}));
    Say("");
}

void HintScript::Say(const char* aMessage) {
    if (myMessage) myMessage->text = aMessage;
}

void HintScript::HideArrow() {
    if (Node* arrow = myArrowCopy.Get()) GetWorld().Destroy(arrow);
    myArrowCopy = nullptr;
}

// The order counts: a board change is dealt with before any searching, so Think never continues on
// an outdated arrangement.
void HintScript::Frame() {
    // The time spent freeing counts as a slice too, so the longest slice covers this frame as
    // well.
    if (myFinishedSearch) {
        auto start = Clock::now();
        myFinishedSearch.reset();
        ReturnFreedMemory();
        myLongestSliceSeconds =
            std::max(myLongestSliceSeconds, std::chrono::duration<double>(Clock::now() - start).count());
    }
    int version = BoardVersion();
    if (version != myKnownVersion) {
        // All conditions must hold together: with the known version at 4, the board must now be at
        // 5, the last slide must be the hinted piece in the hinted direction, and the plan must be
        // the one for version 4.
        SlideHistory* h = SlideHistory::Find(GetWorld());
        // The hinted slide made: the plan goes on from the next step.
        bool followed = myState == HintState::Showing && version == myKnownVersion + 1 && h &&
                        h->GetLastSlideObject() == myHintObject.Get() &&
                        h->GetLastSlideDirection() == myHintDirection && myPlanVersion == myKnownVersion;
        if (followed) {
            ++myPlanStep;
            myPlanVersion = version;
        } else {
            myPlanVersion = -1;
        }
        myKnownVersion = version;
        Forget();
    }
    if (UIButton* button = myButton.Get()) button->interactable = Arranging();
    if (!Arranging()) {
        if (myState != HintState::Idle) Forget();
        return;
    }
    if (myState == HintState::Waiting) {
        // The board is read once every glide has ended (the pieces' colliders then stand on
        // their tiles) and the intro tour has handed the board over (presses then come from
        // the camera where the player sees it).
        for (ObjectOnGrid* o : GetWorld().FindBehaviours<ObjectOnGrid>())
            if (o->myIsAnimating) return;
        // Returning leaves the state at Waiting, so the checks are made again next frame. A scene
        // without a touch handler does not hold the search up.
        if (auto* control = GetWorld().FindBehaviour<TouchInputHandler>(); control && !control->IsEnabled()) return;
        // Reset here and not in Think, which runs many times for one search and adds to these
        // figures.
        mySearchSeconds = 0;
        myLongestSliceSeconds = 0;
        Think();
    } else if (myState == HintState::Thinking) {
        Think();
    }
    // Placed afresh from the piece's centre each frame, so the nudges do not add up and the arrow
    // stays with a moving piece.
    if (Node* arrow = myArrowCopy.Get(); arrow && myHintObject) {
        myArrowTime += GetTime().deltaTime;
        float nudge = kArrowLead + kArrowBob * std::sin(myArrowTime * 6.0f);
        Vec3 way = ObjectOnGrid::NeighborDirectionToVector(myHintDirection);
        arrow->SetPosition(PieceCentre(*myHintObject) + Vec3{0, kArrowHeight, 0} + way * nudge);
    }
}

// The destructor may run after this; the second DropSearch then finds nothing and returns.
void HintScript::OnDestroy() { DropSearch(); }

// Also when the world goes without destroying its nodes one by one.
HintScript::~HintScript() { DropSearch(); }

void HintScript::Describe(Kind<HintScript>& k) {
    k.Field("myButton", &HintScript::myButton);
    k.Field("myLabel", &HintScript::myLabel);
    k.Field("myMessage", &HintScript::myMessage);
    k.Field("myArrow", &HintScript::myArrow);
    k.Field("mySliceMilliseconds", &HintScript::mySliceMilliseconds);
    k.Field("mySliceArrangements", &HintScript::mySliceArrangements);
    k.Operation("ShowHint", &HintScript::ShowHint);
}

EMBER_REGISTER_KIND(HintScript);

}  // namespace ember
