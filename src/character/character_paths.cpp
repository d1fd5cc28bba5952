// The runner's fate: a path to a reached water barrel, else along the burn chain to the goal,
// else to a dead end, read from the shadow spread's records.
#include <algorithm>
#include <cmath>

#include "character/character_move_script.h"
#include "character/character_partners.h"
#include "platform/world.h"

namespace ember {

namespace {

// The node that handed the shadow spread to this one; none for a node without a burnable.
Node* BurnedBy(Node* n) {
    if (!n) return nullptr;
    Burnable_Script* b = n->GetBehaviour<Burnable_Script>();
    return b ? b->ObjectThatBurnsMe.Get() : nullptr;
}

Tile* TileUnder(Node* n) {
    ObjectOnGridChild* part = n ? n->GetBehaviour<ObjectOnGridChild>() : nullptr;
    return part ? part->myTile.Get() : nullptr;
}

// The first free neighbour of a tile in the order North, South, East, West.
const NeighborDirection kFreeTileOrder[] = {NeighborDirection::North, NeighborDirection::South,
                                            NeighborDirection::East, NeighborDirection::West};

}  // namespace

void CharacterMoveScript::SortByGoalDistance(std::vector<Ref<Node>>& aList) const {
    Node* goal = GoalNode();
    if (!goal) return;
    const Vec3 g = goal->Position();
    // Distance in the x-y plane; a missing node or a non-number ranks nearest.
    std::vector<std::pair<float, Ref<Node>>> keyed;
    keyed.reserve(aList.size());
    for (Ref<Node>& n : aList) {
        float key = std::nanf("");
        if (Node* p = n.Get()) {
            Vec3 v = p->Position();
            float dx = v.x - g.x, dy = v.y - g.y;
            key = std::sqrt(dx * dx + dy * dy);
        }
        keyed.emplace_back(key, std::move(n));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (std::isnan(a.first)) return !std::isnan(b.first);
        if (std::isnan(b.first)) return false;
        return a.first < b.first;
    });
    for (size_t i = 0; i < keyed.size(); ++i) aList[i] = std::move(keyed[i].second);
}

// Follows the burn chain; a chain that comes round to a node it passed (found the cheap way, by
// a runner that waits at doubling distances) never reaches the start.
bool CharacterMoveScript::ReachesStart(Node* aNode) const {
    Node* start = StartNode();
    if (!start) return false;
    Node* marker = aNode;
    size_t stretch = 1, steps = 0;
    for (Node* c = aNode; c;) {
        Node* by = BurnedBy(c);
        if (by == start) return true;
        c = by;
        if (c == marker) return false;
        if (++steps == stretch) {
            marker = c;
            stretch *= 2;
            steps = 0;
        }
    }
    return false;
}

int CharacterMoveScript::FarthestReachingEntry(const std::vector<Ref<Node>>& aSorted) const {
    for (int i = static_cast<int>(aSorted.size()) - 1; i >= 0; --i)
        if (ReachesStart(aSorted[i].Get())) return i;
    return -1;
}

// Appends aFrom and its burn chain down to the start object's node. A chain that breaks off or
// loops appends nothing and leaves the path as it was.
void CharacterMoveScript::AppendChain(Node* aFrom) {
    if (!ReachesStart(aFrom)) return;
    Node* start = StartNode();
    for (Node* c = aFrom; c; c = BurnedBy(c)) {
        myPath.emplace_back(c);
        if (c == start) return;
    }
}

void CharacterMoveScript::CreatePathToLosingBarrel() {
    if (myWaterBarrels.empty()) return;
    SortByGoalDistance(myWaterBarrels);
    int chosen = FarthestReachingEntry(myWaterBarrels);
    if (chosen < 0) return;
    AppendChain(myWaterBarrels[chosen].Get());
    if (myPath.empty()) return;
    std::reverse(myPath.begin(), myPath.end());
    myPlayerDoesnotWinState = true;
}

void CharacterMoveScript::CreateWinningPath() {
    SortByGoalDistance(myBurnableObjects);
    for (int i = static_cast<int>(myBurnableObjects.size()) - 1; i >= 0; --i) {
        Node* n = myBurnableObjects[i].Get();
        Burnable_Script* b = n ? n->GetBehaviour<Burnable_Script>() : nullptr;
        if (!b || !b->myIReachGoal) continue;
        if (!b->ObjectThatBurnsMe.Get()) return;  // the farthest one decides; no nearer fallback
        myPath.emplace_back(GoalNode());
        AppendChain(n);
        if (myPath.size() < 2) {
            myPath.clear();
            return;
        }
        std::reverse(myPath.begin(), myPath.end());
        return;
    }
}

void CharacterMoveScript::CreateLosingPath() {
    SortByGoalDistance(myBurnableObjects);
    if (myBurnableObjects.empty()) return;

    // Who handed the shadow to whom, read once for the walk.
    const size_t count = myBurnableObjects.size();
    std::vector<Node*> nodes(count), burnedBy(count);
    for (size_t i = 0; i < count; ++i) {
        nodes[i] = myBurnableObjects[i].Get();
        burnedBy[i] = BurnedBy(nodes[i]);
    }
    auto firstHandedBy = [&](Node* from) -> Node* {
        for (size_t i = 0; i < count; ++i)
            if (burnedBy[i] == from && from) return nodes[i];
        return nullptr;
    };

    int chosen = FarthestReachingEntry(myBurnableObjects);
    Node* current = nodes[chosen >= 0 ? chosen : 0];
    Node* end = nullptr;
    for (size_t steps = 0; steps <= count; ++steps) {
        Node* next = firstHandedBy(current);
        if (!next) next = current;
        if (next != current && firstHandedBy(next)) {
            current = next;
            continue;
        }
        end = next;
        break;
    }
    if (!end || !BurnedBy(end)) return;  // a loop, or a chain the shadow never reached

    std::vector<Ref<Node>> before = myPath;
    if (Tile* t = TileUnder(end)) {
        for (NeighborDirection d : kFreeTileOrder) {
            Tile* free = t->GetNeighborTile(d);
            if (free && !free->GetTileObject()) {
                myPath.emplace_back(&free->GetNode());
                break;
            }
        }
    }
    size_t sizeBefore = myPath.size();
    AppendChain(end);
    if (myPath.size() == sizeBefore) {
        myPath = before;
        return;
    }
    std::reverse(myPath.begin(), myPath.end());
}

bool CharacterMoveScript::CheckIfTileImOnTouchesGoal() const {
    return myPath[myPathIndex].Get() == GoalNode() && GoalNode();
}

void CharacterMoveScript::RunEndCheck() {
    if (!myPath.empty()) return;  // the builders only ever build on an empty path
    CreatePathToLosingBarrel();
    if (myPath.empty()) CreateWinningPath();
    if (!myPath.empty()) return;

    myPlayerDoesnotWinState = true;
    if (Tile* t = TileUnder(StartNode())) {
        for (NeighborDirection d : kFreeTileOrder) {
            Tile* first = t->GetNeighborTile(d);
            if (!first) continue;
            // Only the first existing neighbour is tried, free or not.
            if (!first->GetTileObject()) myPath.emplace_back(&first->GetNode());
            break;
        }
    }
    if (myPath.size() == 1) {
        myPath.emplace_back(StartNode());
        std::reverse(myPath.begin(), myPath.end());
    } else {
        CreateLosingPath();
    }
}

}  // namespace ember
