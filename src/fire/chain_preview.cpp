/*
 * Works out, in each frame while no run is started, which pieces the fire would reach, and shows
 * that on the board. Frame stores the result of TraceChain in myReach and then calls Show, which
 * lights tiles and sets the two rings from it; the state dump reads the same myReach. The reach
 * holds bare node pointers, so it is rebuilt before each showing rather than kept. myLitTiles
 * carries the lit set from one frame to the next, which lets Show switch off just the tiles that
 * dropped out.
 */
#include "fire/chain_preview.h"

#include <algorithm>

#include "board/object_on_grid.h"
#include "board/object_on_grid_child.h"
#include "board/tile.h"
#include "fire/burnable_script.h"
#include "fire/goal_object.h"
#include "fire/start_object_script.h"
#include "board/game_run.h"
#include "platform/node.h"
#include "platform/state_dump.h"
#include "platform/world.h"
#include "fire/flare_mark.h"

namespace ember {

namespace {

constexpr NeighborDirection kAllSides[] = {NeighborDirection::North, NeighborDirection::South,
                                           NeighborDirection::East, NeighborDirection::West};

Tile* TileOf(const Node& aNode) {
    auto* part = aNode.GetBehaviour<ObjectOnGridChild>();
    return part ? part->myTile.Get() : nullptr;
}

Node* ObjectBeside(Tile* aTile, NeighborDirection aSide) {
    Tile* next = aTile ? aTile->GetNeighborTile(aSide) : nullptr;
    return next ? next->GetTileObject() : nullptr;
}

}  // namespace

// Breadth first from the start object's four sides, then through each reached burnable's open
// sides, as the forerunner spreads; a water barrel is reached but passes nothing on.
ChainReach TraceChain(World& aWorld) {
    ChainReach reach;
    auto* start = aWorld.FindBehaviour<StartObject_Script>();
    if (!start) return reach;
    std::vector<Node*> frontier;
    // Takes a piece at most once, so a loop of pieces cannot keep the walk going. The goal is
    // turned away here because it is never a piece of the chain.
    auto visit = [&](Node* aObject) {
        if (!aObject) return;
        if (aObject->GetBehaviour<GoalObject>()) return;
        auto* b = aObject->GetBehaviour<Burnable_Script>();
        if (!b || !b->myIsBurnable) return;
        if (std::find(reach.pieces.begin(), reach.pieces.end(), aObject) != reach.pieces.end()) return;
        reach.pieces.push_back(aObject);
        // A barrel joins the pieces but not the frontier. If piece A opens onto both the goal and
        // a barrel, reachesGoal is true, yet Complete() stays false.
        if (b->myIsWaterBarrel) {
            if (!reach.waterBarrel) reach.waterBarrel = aObject;
            return;
        }
        frontier.push_back(aObject);
    };
    Tile* startTile = TileOf(start->GetNode());
    for (NeighborDirection side : kAllSides) visit(ObjectBeside(startTile, side));
    // Goes by index because visit appends to frontier during the loop, which may move its storage.
    for (size_t i = 0; i < frontier.size(); ++i) {
        Node* piece = frontier[i];
        auto* b = piece->GetBehaviour<Burnable_Script>();
        Tile* here = b->CurrentTile();
        const BurnableDirections& open = b->myBurnDirections;
        // Must keep the order of kAllSides: index 2 pairs open.right with East.
        const bool sides[] = {open.forward, open.backward, open.right, open.left};
        for (int k = 0; k < 4; ++k) {
            if (!sides[k]) continue;
            Node* next = ObjectBeside(here, kAllSides[k]);
            // Set only from a piece's open side; a goal directly beside the start object does not
            // count.
            if (next && next->GetBehaviour<GoalObject>()) reach.reachesGoal = true;
            visit(next);
        }
    }
    return reach;
}

void ChainPreview::Show(bool aShow) {
    std::vector<Ref<Tile>> lit;
    if (aShow)
        for (Node* piece : myReach.pieces)
            if (Tile* t = TileOf(*piece)) {
                t->SetChainLit(true);
                lit.emplace_back(t);
            }
    // Runs after the new tiles are lit, so a tile in both sets stays on. With aShow false the new
    // set is empty and all the old tiles go dark.
    for (const Ref<Tile>& old : myLitTiles) {
        Tile* t = old.Get();
        bool still = false;
        for (const Ref<Tile>& now : lit) still = still || now.Get() == t;
        if (t && !still) t->SetChainLit(false);
    }
    myLitTiles = std::move(lit);
    auto* goal = GetWorld().FindBehaviour<GoalObject>();
    // The search starts at the goal's parent, so a ring beside the goal node is found too.
    Node* goalRoot = goal ? goal->GetNode().Parent() : nullptr;
    if (FlareMark* ring = goalRoot ? goalRoot->GetBehaviourInChildren<FlareMark>() : nullptr)
        ring->SetFlaring(aShow && myReach.Complete());
    // The fire bowl rings too once the chain is whole: tapping it is the way to light.
    auto* start = GetWorld().FindBehaviour<StartObject_Script>();
    ObjectOnGrid* startObject = start ? start->GetNode().GetBehaviourInParent<ObjectOnGrid>() : nullptr;
    if (FlareMark* ring = startObject ? startObject->GetNode().GetBehaviourInChildren<FlareMark>() : nullptr)
        ring->SetFlaring(aShow && myReach.Complete());
}

void ChainPreview::Frame() {
    if (GetNode().IsDestroyPending()) return;  // a second manager's copy, on its way out
    GameRun* gm = GameRun::Of(GetWorld());
    // Without a GameRun the board counts as being arranged.
    bool arranging = !(gm && gm->GetIsgameStarted());
    myReach = arranging ? TraceChain(GetWorld()) : ChainReach{};
    Show(arranging);
}

void ChainPreview::Describe(Kind<ChainPreview>&) {}
EMBER_REGISTER_KIND(ChainPreview);

namespace {
DumpSectionRegistrar chainSection("chainPreview", [](World& w) -> Value {
    auto* preview = w.FindBehaviour<ChainPreview>();
    // Gives an empty value, not an empty chain, when there is no preview or start object.
    if (!preview || !w.FindBehaviour<StartObject_Script>()) return Value();
    Value::List pieces;
    for (Node* n : preview->myReach.pieces) pieces.push_back(n->PathName());
    const ChainReach& r = preview->myReach;
    return Value::Record{{"pieces", Value(std::move(pieces))},
                         {"reachesGoal", r.reachesGoal},
                         {"waterBarrel", r.waterBarrel ? Value(r.waterBarrel->PathName()) : Value()},
                         {"complete", r.Complete()}};
});
}  // namespace

}  // namespace ember
