// A grid object that leaves its home tiles while its plate is down and returns when it comes up.
#pragma once

#include <vector>

#include "board/neighbor_direction.h"
#include "board/object_on_grid.h"
#include "board/object_on_grid_child.h"
#include "board/pressure_plate.h"

namespace ember {

class PressurePlateGate : public Behaviour {
public:
    Ref<PressurePlate> myPressurePlate;
    NeighborDirection myMoveDirection = NeighborDirection::East;
    int myMoveDistance = 1;
    std::vector<Ref<ObjectOnGridChild>> myOoGChildren;
    std::vector<Ref<Tile>> myStartTiles;  // home tiles
    Ref<ObjectOnGrid> myObjectOnGrid;
    bool myIsHome = false;

    void FirstFrame() override;
    void Frame() override;
    static void Describe(Kind<PressurePlateGate>& k);

private:
    bool IsStartTile(const Tile* aTile) const;
};

}  // namespace ember
