/*
 * Moves a grid object out while its plate is pressed and back once the plate is released. The
 * tiles under the parts at the first frame define home, so the parts must have their tiles by
 * then; ObjectOnGridChild takes them in Wake. Each frame compares the parts' present tiles with
 * that set.
 */
#include "board/pressure_plate_gate.h"

#include <algorithm>

#include "platform/node.h"

namespace ember {

bool PressurePlateGate::IsStartTile(const Tile* aTile) const {
    return std::any_of(myStartTiles.begin(), myStartTiles.end(),
                       [&](const Ref<Tile>& t) { return t.Get() == aTile; });
}

void PressurePlateGate::FirstFrame() {
    myIsHome = true;
    myStartTiles.clear();
    myObjectOnGrid = GetNode().GetBehaviour<ObjectOnGrid>();
    myOoGChildren.clear();
    if (!myObjectOnGrid) return;
    for (ObjectOnGridChild* child :
         myObjectOnGrid->GetNode().GetBehavioursInChildren<ObjectOnGridChild>()) {
        myOoGChildren.emplace_back(child);
        if (child->myTile) myStartTiles.emplace_back(child->myTile);
    }
}

void PressurePlateGate::Frame() {
    if (!myPressurePlate || !myObjectOnGrid) return;
    if (myPressurePlate->myIsPressed) {
        // One part off the home tiles is enough to count as away. Until then myIsHome stays true
        // and the move is requested again on the next frame.
        for (auto& child : myOoGChildren) {
            if (child && !IsStartTile(child->myTile.Get())) {
                myIsHome = false;
                return;
            }
        }
        if (myIsHome) myObjectOnGrid->MoveToPosition(myMoveDirection, myMoveDistance);
        return;
    }
    size_t home = 0;
    for (auto& child : myOoGChildren)
        if (child && IsStartTile(child->myTile.Get())) ++home;
    // Coming home needs the full count. A two-tile gate shifted by one along its length still has
    // one part on a home tile, giving 1 against 2, so it is sent back.
    if (home == myStartTiles.size()) {
        myIsHome = true;
    } else if (!myIsHome) {
        myObjectOnGrid->MoveToPosition(ObjectOnGrid::InvertNeighborDirection(myMoveDirection),
                                       myMoveDistance);
    }
}

void PressurePlateGate::Describe(Kind<PressurePlateGate>& k) {
    k.Field("myPressurePlate", &PressurePlateGate::myPressurePlate);
    k.Field("myMoveDirection", &PressurePlateGate::myMoveDirection, NeighborDirectionNames());
    k.Field("myMoveDistance", &PressurePlateGate::myMoveDistance, FieldRange{0, 64});
}

EMBER_REGISTER_KIND(PressurePlateGate);

}  // namespace ember
