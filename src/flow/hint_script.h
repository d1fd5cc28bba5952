// The hint button: the next slide of a fewest-slides win from the current arrangement, drawn as
// an arrow on the piece; one slide at a time, never the whole answer. The solver's search runs a
// few milliseconds per frame while the button shows that it is thinking. When the arrangement
// cannot be won any more the hint says so and points at undo. Followed hints are remembered, so
// the next one is at hand without a new search.
#pragma once

#include <memory>
#include <set>
#include <vector>

#include "board/neighbor_direction.h"
#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/registry.h"
#include "platform/template.h"
#include "solver/search.h"

namespace ember {

class Node;
class UIText;
class UIButton;
class ObjectOnGrid;

class HintScript : public Behaviour {
public:
    enum class HintState : int32_t { Idle = 0, Waiting = 1, Thinking = 2, Showing = 3, Ready = 4, NoWin = 5, TooLarge = 6 };

    Ref<UIButton> myButton;  // fades while a run lasts
    Ref<UIText> myLabel;    // the button's label
    Ref<UIText> myMessage;  // a line above the bar
    Template myArrow;
    Ref<Node> myArrowCopy;
    float mySliceMilliseconds = 3;  // search time a frame may spend
    int64_t mySearchBudget = solve::kPlayerSearchBudget;  // beyond it: too large for a hint
    int mySliceArrangements = 2000;  // where the world slices by amount: about as much work

    HintState myState = HintState::Idle;
    int myHintsUsed = 0;  // different hints shown in this visit of the level
    Ref<ObjectOnGrid> myHintObject;
    NeighborDirection myHintDirection = NeighborDirection::Invalid;
    // Of the last search: its total time and its longest frame slice, in seconds.
    double mySearchSeconds = 0;
    double myLongestSliceSeconds = 0;

    ~HintScript() override;
    void ShowHint();
    int GetHintsUsed() const { return myHintsUsed; }

    void Frame() override;
    void OnDestroy() override;
    static void Describe(Kind<HintScript>& k);

private:
    // Each hint shown, as the arrangement it was shown on and its slide: the same hint seen again
    // (after an undo) is no new help.
    std::set<std::vector<int>> myHintsSeen;
    bool Arranging() const;
    int BoardVersion();
    void Forget();
    // Ends the search under way (if any) and gives its memory back.
    void DropSearch();
    void BeginSearch();
    void Think();
    void Show(const solve::Slide& aSlide);
    void Say(const char* aMessage);
    void HideArrow();

    std::unique_ptr<solve::SlideSearch> mySearch;
    // A finished search, freed in the next frame: freeing its memory takes a slice of its own.
    std::unique_ptr<solve::SlideSearch> myFinishedSearch;
    std::vector<Ref<ObjectOnGrid>> myObjects;  // the search's objects, by index
    // The fewest-slides plan found last and the step the board stands at, for one board version.
    std::vector<solve::Slide> myPlan;
    size_t myPlanStep = 0;
    int myPlanVersion = -1;
    int myKnownVersion = 0;
    float myArrowTime = 0;
};

}  // namespace ember
