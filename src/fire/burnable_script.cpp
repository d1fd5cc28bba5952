#include "fire/burnable_script.h"

#include <algorithm>
#include <cmath>

#include "board/object_on_grid_child.h"
#include "board/tile.h"
#include "fire/fire_runner.h"
#include "fire/current_bonus_script.h"
#include "fire/fire_effects.h"
#include "fire/goal_object.h"
#include "progress/progress_keys.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/world.h"
#include "board/game_sounds.h"

namespace ember {

namespace {

bool Listed(const std::vector<Ref<Node>>& aList, const Node* aNode) {
    for (const Ref<Node>& r : aList)
        if (r.Get() == aNode) return true;
    return false;
}

Node* CopyBelow(World& aWorld, const Template& aTemplate, Node& aParent) {
    if (!aTemplate) return nullptr;
    Node* copy = aWorld.Instantiate(aTemplate, &aParent);
    if (copy) copy->SetActive(false);
    return copy;
}

}  // namespace

void Burnable_Script::Describe(Kind<Burnable_Script>& k) {
    k.Field("myIsBurnable", &Burnable_Script::myIsBurnable);
    k.Field("myBurnDirections", &Burnable_Script::myBurnDirections);
    k.Field("myFireParticles", &Burnable_Script::myFireParticles);
    k.Field("mySmokeParticles", &Burnable_Script::mySmokeParticles);
    k.Field("myTimeToWaitBeforeBurn", &Burnable_Script::myTimeToWaitBeforeBurn, FieldRange{0, 60});
    k.Field("ObjectThatBurnsMe", &Burnable_Script::ObjectThatBurnsMe);
    k.Field("myIReachGoal", &Burnable_Script::myIReachGoal);
    k.Field("myIsWaterBarrel", &Burnable_Script::myIsWaterBarrel);
    k.Operation("StartBurn", &Burnable_Script::StartBurn);
    k.Operation("StopBurn", &Burnable_Script::StopBurn);
    k.Operation("ClearBurnableArray", &Burnable_Script::ClearBurnableArray);
}
EMBER_REGISTER_KIND(Burnable_Script);

Tile* Burnable_Script::CurrentTile() const {
    ObjectOnGridChild* part = myPart.Get();
    if (!part) part = GetNode().GetBehaviour<ObjectOnGridChild>();
    return part ? part->myTile.Get() : nullptr;
}

GoalObject* Burnable_Script::LiveGoal() {
    if (!myGoal) myGoal = GetWorld().FindBehaviour<GoalObject>();
    return myGoal.Get();
}

void Burnable_Script::FirstFrame() {
    mySoundManager = GameSounds::Of(GetWorld());
    myCharactersMoveScript = GetWorld().FindBehaviour<FireRunner>();
    myStartBurnable = myIsBurnable;
    myPart = GetNode().GetBehaviour<ObjectOnGridChild>();
    myGoal = GetWorld().FindBehaviour<GoalObject>();
    myFireEffect = CopyBelow(GetWorld(), myFireParticles, GetNode());
    mySmokeEffect = CopyBelow(GetWorld(), mySmokeParticles, GetNode());
}

void Burnable_Script::Frame() {
    if (GetTime().Paused()) return;  // neither the fire nor its forerunner moves on
    bool fireStage = true;
    if (myIsWaterBarrel) {
        if (myIsBurning)
            BarrelExtinuigh3X3();  // leaves the barrel dark: its fire stage has nothing to do
        else
            fireStage = false;
    }
    if (fireStage && myIsBurning && !myIsExtinguished) {
        UpdateBurnableDirections();
        for (size_t i = 0; i < myConnectedBurnableScripts.size(); ++i) {
            Burnable_Script* next = myConnectedBurnableScripts[i].Get();
            // While `next` waits, each frame adds one more pending burn on it; the first to end
            // lights it and the rest find it burning.
            if (next && !next->myIsBurning && next->myIsBurnable) next->StartBurn();
        }
    }
    // The forerunner needs a runner to read it; it goes on whether or not this one burns.
    if (myIsShadowBurning && myCharactersMoveScript) {
        UpdateConnectedObjects();
        for (size_t i = 0; i < myConnectedObjectScripts.size(); ++i) {
            Burnable_Script* next = myConnectedObjectScripts[i].Get();
            if (next && next->myIsBurnable && ObjectThatBurnsMe) next->SetObjectThatBurnsMe(&GetNode());
        }
    }
}

int Burnable_Script::SlowSeconds() const {
    // A quarter of a second more than an ordinary part is where a player watching the fire
    // starts to see it linger; below that the wait is the ordinary one.
    if (!myIsBurnable || myIsWaterBarrel || myTimeToWaitBeforeBurn < kDefaultTimeToWaitBeforeBurn + 0.25f)
        return 0;
    return std::max(2, static_cast<int>(std::lround(myTimeToWaitBeforeBurn)));
}

void Burnable_Script::SetObjectThatBurnsMe(Node* aNode) {
    if (ObjectThatBurnsMe) return;
    myIsShadowBurning = true;
    ObjectThatBurnsMe = aNode;
}

void Burnable_Script::StartBurn() { StartRoutine(WaitAndBurn()); }

void Burnable_Script::ClearBurnableArray() {
    myConnectedBurnables.clear();
    myConnectedObjects.clear();
    myConnectedBurnableScripts.clear();
    myConnectedObjectScripts.clear();
}

void Burnable_Script::StopBurn() {
    ObjectThatBurnsMe.Reset();
    ClearBurnableArray();
    StopAllRoutines();
    myIsExtinguished = false;
    myIsBurning = false;
    HideEffect(myFireEffect.Get());
    HideEffect(mySmokeEffect.Get());
}

void Burnable_Script::ForgetShadow() {
    myIsShadowBurning = false;
    myIReachGoal = false;
}

Routine Burnable_Script::WaitAndBurn() {
    float wait = myTimeToWaitBeforeBurn;
    co_await WaitSeconds(wait);
    Burn();
}

Routine Burnable_Script::WaitAndExtinguish() {
    float wait = myTimeToWaitBeforeBurn;
    co_await WaitSeconds(wait);
    Extinguish();
}

void Burnable_Script::StartExtinguish() { StartRoutine(WaitAndExtinguish()); }

// Lights the burnable unless the level is won, nothing handed it the fire, the one that did has
// been put out, or it burns already. Its own flags are not asked: a burn that was pending when a
// barrel put it out still lights it, and its fire stage then stays idle.
void Burnable_Script::Burn() {
    // Without a goal in the scene there is no win to stop the fire.
    GoalObject* goal = LiveGoal();
    if (goal && goal->GetIsWon()) return;
    if (!ObjectThatBurnsMe) return;
    if (Burnable_Script* source = ObjectThatBurnsMe->GetBehaviour<Burnable_Script>();
        source && source->myIsExtinguished)
        return;
    if (myIsBurning) return;
    myIsBurning = true;
    if (mySoundManager) mySoundManager->PlayFireSound();
    if (Tile* tile = CurrentTile(); tile && tile->GetIsBonusTile()) LightBonusTile(*tile);
    ShowEffect(myFireEffect.Get());
}

void Burnable_Script::LightBonusTile(Tile& aTile) {
    World& world = GetWorld();
    world.Prefs().SetInt(progress_keys::BonusTileMark(aTile.GetNode(), world.ActiveSceneName()), 1);
    if (CurrentBonusScript* bonus = CurrentBonusScript::OfInGameUI(GetWorld())) bonus->AddOneBonus();
    aTile.PlayExplosion();
}

void Burnable_Script::Extinguish() {
    if (myIsBurning) {
        ShowEffect(mySmokeEffect.Get());
        HideEffect(myFireEffect.Get());
    }
    myIsBurning = false;
    myIsExtinguished = true;
    myIsBurnable = false;
}

// The corners are reached only through the East and West neighbours.
void Burnable_Script::BarrelExtinuigh3X3() {
    Extinguish();
    Tile* here = CurrentTile();
    if (!here) return;
    auto putOut = [](Tile* aTile) {
        if (!aTile) return;
        Node* object = aTile->GetTileObject();
        if (!object) return;
        if (auto* burnable = object->GetBehaviour<Burnable_Script>()) burnable->Extinguish();
    };
    for (NeighborDirection side : {NeighborDirection::East, NeighborDirection::West}) {
        Tile* beside = here->GetNeighborTile(side);
        putOut(beside);
        if (!beside) continue;
        putOut(beside->GetNeighborTile(NeighborDirection::North));
        putOut(beside->GetNeighborTile(NeighborDirection::South));
    }
    putOut(here->GetNeighborTile(NeighborDirection::South));
    putOut(here->GetNeighborTile(NeighborDirection::North));
}

template <class OnGoal>
void Burnable_Script::ScanSide(NeighborDirection aDirection, std::vector<Ref<Node>>& aNodes,
                               std::vector<Ref<Burnable_Script>>& aScripts, OnGoal&& aOnGoal) {
    Tile* next = CurrentTile()->GetNeighborTile(aDirection);
    Node* object = next ? next->GetTileObject() : nullptr;
    if (!object || Listed(aNodes, object)) return;
    if (auto* burnable = object->GetBehaviour<Burnable_Script>()) {
        aNodes.emplace_back(object);
        aScripts.emplace_back(burnable);
    } else if (auto* goal = object->GetBehaviour<GoalObject>()) {
        aOnGoal(*goal);
    }
}

// The fire scan: burnables on the open sides, and the goal, which the fire wins unless the runner
// has already lost this run.
void Burnable_Script::UpdateBurnableDirections() {
    if (!CurrentTile()) return;
    ForEachBurnDirection([&](NeighborDirection aDirection) {
        ScanSide(aDirection, myConnectedBurnables, myConnectedBurnableScripts, [&](GoalObject& aGoal) {
            if (!myCharactersMoveScript || !myCharactersMoveScript->RunIsLost()) aGoal.Goal();
        });
    });
}

// The shadow scan: the same walk; beside the goal it marks that this chain reaches it.
void Burnable_Script::UpdateConnectedObjects() {
    if (!CurrentTile()) return;
    ForEachBurnDirection([&](NeighborDirection aDirection) {
        ScanSide(aDirection, myConnectedObjects, myConnectedObjectScripts, [&](GoalObject&) {
            if (!myIsExtinguished) myIReachGoal = true;
        });
    });
}

}  // namespace ember
