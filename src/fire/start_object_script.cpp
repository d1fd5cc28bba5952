#include "fire/start_object_script.h"

#include "board/object_on_grid_child.h"
#include "board/tile.h"
#include "fire/run_camera.h"
#include "fire/fire_runner.h"
#include "fire/burnable_script.h"
#include "board/game_run.h"
#include "platform/node.h"
#include "platform/world.h"
#include "fire/run_light.h"

namespace ember {

void StartObject_Script::Describe(Kind<StartObject_Script>& k) {
    k.Field("myFireParticles", &StartObject_Script::myFireParticles);
    k.Field("myConnectedObjects", &StartObject_Script::myConnectedObjects);
    k.Operation("StartSimulation", &StartObject_Script::StartSimulation);
    k.Operation("StopSimulation", &StartObject_Script::StopSimulation);
}
EMBER_REGISTER_KIND(StartObject_Script);

void StartButtonScript::Describe(Kind<StartButtonScript>& k) {
    k.Operation("StartSimulation", &StartButtonScript::StartSimulation);
}
EMBER_REGISTER_KIND(StartButtonScript);

Tile* StartObject_Script::CurrentTile() const {
    auto* part = GetNode().GetBehaviour<ObjectOnGridChild>();
    return part ? part->myTile.Get() : nullptr;
}

void StartObject_Script::FirstFrame() {
    myCameraFollowScript = GetWorld().FindBehaviour<RunCamera>();
    Burn();
}

void StartObject_Script::Burn() {
    if (myFireParticles) myFireParticles->SetActive(true);
}

void StartObject_Script::StartSimulation() {
    if (myIsStarted) return;
    if (GameRun* run = GameRun::Of(GetWorld())) run->SetGameStarted(true);
    if (auto* sky = GetWorld().FindBehaviour<RunLight>()) sky->SetGameStarted(true);
    for (Burnable_Script* b : GetWorld().FindBehaviours<Burnable_Script>(true)) b->ClearBurnableArray();
    myIsStarted = true;
    if (myCameraFollowScript) {
        myCameraFollowScript->RememberArrangingView();
        myCameraFollowScript->FollowCharacter(true);
    }
}

// Also forgets the start object's own neighbours and what the forerunner found, so that a run
// after a stop starts from the board as it stands then, like a first run.
void StartObject_Script::StopSimulation() {
    if (!myIsStarted) return;
    if (GameRun* run = GameRun::Of(GetWorld())) run->SetGameStarted(false);
    for (Burnable_Script* b : GetWorld().FindBehaviours<Burnable_Script>(true)) {
        b->StopBurn();
        b->myIsBurnable = b->myStartBurnable;
        b->ForgetShadow();
    }
    if (myCameraFollowScript) {
        myCameraFollowScript->FollowCharacter(false);
        myCameraFollowScript->ResetCamera(true);
        myCameraFollowScript->ReturnToArrangingView();
    }
    if (auto* character = GetWorld().FindBehaviour<FireRunner>()) character->StopPlayerSimulation();
    myIsStarted = false;
    myConnectedObjects.clear();
    myConnectedBurnables.clear();
}

void StartObject_Script::Frame() {
    if (!myIsStarted || GetTime().Paused()) return;
    UpdateConnectedObjects();
    for (size_t i = 0; i < myConnectedObjects.size(); ++i) {
        Node* n = myConnectedObjects[i].Get();
        if (auto* b = n ? n->GetBehaviour<Burnable_Script>() : nullptr) b->SetObjectThatBurnsMe(&GetNode());
    }
    UpdateBurnableDirections();
    // Every entry every frame, burning or not: a burning one ignores it, one put out by a barrel
    // lights again after its wait.
    for (size_t i = 0; i < myConnectedBurnables.size(); ++i) {
        Node* n = myConnectedBurnables[i].Get();
        if (auto* b = n ? n->GetBehaviour<Burnable_Script>() : nullptr) b->StartBurn();
    }
}

void StartObject_Script::UpdateConnectedObjects() { CollectBurnableNeighbours(myConnectedObjects); }

void StartObject_Script::UpdateBurnableDirections() { CollectBurnableNeighbours(myConnectedBurnables); }

// The start object has no burn directions: it feeds all four sides. A neighbour's burnable flag
// counts when it is added, not afterwards.
void StartObject_Script::CollectBurnableNeighbours(std::vector<Ref<Node>>& aList) const {
    Tile* here = CurrentTile();
    if (!here) return;
    for (NeighborDirection side : {NeighborDirection::North, NeighborDirection::South,
                                   NeighborDirection::East, NeighborDirection::West}) {
        Tile* next = here->GetNeighborTile(side);
        Node* object = next ? next->GetTileObject() : nullptr;
        auto* burnable = object ? object->GetBehaviour<Burnable_Script>() : nullptr;
        if (!burnable || !burnable->myIsBurnable) continue;
        bool listed = false;
        for (const Ref<Node>& r : aList) listed = listed || r.Get() == object;
        if (!listed) aList.emplace_back(object);
    }
}

void StartButtonScript::StartSimulation() {
    if (auto* start = GetWorld().FindBehaviour<StartObject_Script>()) start->StartSimulation();
    // Asked again even when the run was already under way.
    if (auto* camera = GetWorld().FindBehaviour<RunCamera>()) camera->FollowCharacter(true);
}

}  // namespace ember
