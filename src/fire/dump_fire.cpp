// State dump keys of the fire and the game flow: the run flag, every burnable's fire state, the
// goal, the run's bonus count and the win and lose screens on show.
#include "fire/burnable_script.h"
#include "fire/current_bonus_script.h"
#include "fire/goal_object.h"
#include "board/game_run.h"
#include "platform/node.h"
#include "platform/state_dump.h"
#include "platform/world.h"

namespace ember {

namespace {

Value NodeName(const Ref<Node>& aNode) { return aNode ? Value(aNode->PathName()) : Value(); }

Value RunFlag(World& w) {
    GameRun* run = GameRun::Of(w);
    return run ? run->GetIsgameStarted() : false;
}
Value BonusCount(World& w) {
    CurrentBonusScript* b = CurrentBonusScript::OfInGameUI(w);
    return b ? b->GetCurrentBonus() : 0;
}

// Both names of the run flag and of the bonus count are kept: tools read either.
DumpSectionRegistrar running("running", RunFlag);
DumpSectionRegistrar runStarted("runStarted", RunFlag);

DumpSectionRegistrar burnables("burnables", [](World& w) -> Value {
    Value::List list;
    for (Burnable_Script* b : w.FindBehaviours<Burnable_Script>(true)) {
        list.push_back(Value::Record{
            {"name", b->GetNode().PathName()},
            {"isBurning", b->myIsBurning},
            {"isShadowBurning", b->myIsShadowBurning},
            {"isExtinguished", b->myIsExtinguished},
            {"isBurnable", b->myIsBurnable},
            {"isWaterBarrel", b->myIsWaterBarrel},
            {"objectThatBurnsMe", NodeName(b->ObjectThatBurnsMe)},
            {"reachGoal", b->myIReachGoal},
            {"reachesGoal", b->myIReachGoal},
        });
    }
    return list;
});

DumpSectionRegistrar goal("goal", [](World& w) -> Value {
    GoalObject* g = w.FindBehaviour<GoalObject>();
    if (!g) return Value();
    return Value::Record{{"won", g->GetIsWon()}};
});

DumpSectionRegistrar bonus("bonus", BonusCount);
DumpSectionRegistrar bonusCount("bonusCount", BonusCount);

// Where a lost run's chain broke: the node marked and the mark's place, or null.
DumpSectionRegistrar chainBreak("chainBreak", [](World& w) -> Value {
    GameRun* gm = GameRun::Of(w);
    Node* at = gm ? gm->GetChainBreakAt() : nullptr;
    Node* mark = gm ? gm->GetChainBreakMark() : nullptr;
    if (!at) return Value();
    Value::Record r{{"node", at->PathName()}};
    if (mark) {
        Vec3 p = mark->Position();
        r.emplace_back("mark", Value::List{p.x, p.y, p.z});
    } else {
        r.emplace_back("mark", Value());
    }
    return Value(std::move(r));
});

DumpSectionRegistrar screens("screens", [](World& w) -> Value {
    Value::List list;
    if (GameRun* run = GameRun::Of(w))
        for (const Ref<Node>& s : run->GetShownScreens())
            if (s) list.push_back(s->name);
    return list;
});

}  // namespace

}  // namespace ember
