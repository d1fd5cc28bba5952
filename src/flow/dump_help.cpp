// State-dump key `help`: the slide counter, what undo, redo and rearrange can do now, the hints
// used and the hint on show (the piece and the way to slide it).
#include "board/object_on_grid.h"
#include "flow/hint_script.h"
#include "flow/level_par.h"
#include "flow/slide_history.h"
#include "platform/node.h"
#include "platform/state_dump.h"
#include "platform/world.h"

namespace ember {

namespace {

// Any state without a case of its own reads as "idle", so a new HintState needs a case here to
// show up in the dump.
const char* HintStateName(HintScript::HintState s) {
    switch (s) {
        case HintScript::HintState::Waiting: return "waiting";
        case HintScript::HintState::Thinking: return "thinking";
        case HintScript::HintState::Showing: return "showing";
        case HintScript::HintState::Ready: return "ready";
        case HintScript::HintState::NoWin: return "noWin";
        case HintScript::HintState::TooLarge: return "tooLarge";
        default: return "idle";
    }
}

// Gives an empty value when the world has neither a slide history nor a hint script. With just one
// of them, the record holds `par` and that one's keys; the other's keys are left out, not set to
// null.
Value DumpHelp(World& w) {
    SlideHistory* history = SlideHistory::Find(w);
    HintScript* hint = w.FindBehaviour<HintScript>();
    if (!history && !hint) return Value();
    Value::Record r;
    r.emplace_back("par", LevelPar::Of(w));
    if (history) {
        r.emplace_back("slides", history->GetSlideCount());
        r.emplace_back("canUndo", history->CanUndo());
        r.emplace_back("canRedo", history->CanRedo());
        r.emplace_back("canRearrange", history->CanRearrange());
    }
    if (hint) {
        r.emplace_back("hintsUsed", hint->GetHintsUsed());
        r.emplace_back("hintState", HintStateName(hint->myState));
        // The object is tested along with the state because the next line dereferences it. Both
        // hint keys hang on this one flag, so piece and direction are filled in or left empty
        // together.
        bool showing = hint->myState == HintScript::HintState::Showing && hint->myHintObject;
        r.emplace_back("hintObject", showing ? Value(hint->myHintObject->GetNode().PathName()) : Value());
        r.emplace_back("hintDirection",
                       showing ? Value(NeighborDirectionName(hint->myHintDirection)) : Value());
    }
    return r;
}

// Constructed during static initialisation, which ties DumpHelp to the key without a call from
// elsewhere in this file.
DumpSectionRegistrar helpSection("help", DumpHelp);

}  // namespace

}  // namespace ember
