// A part of a grid object: a direct child node standing on one tile. Tiles record parts as their
// tile objects; the fire and the runner read a part's tile.
#pragma once

#include "board/neighbor_direction.h"
#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/registry.h"
#include "platform/template.h"

namespace ember {

class Node;
class Tile;

class ObjectOnGridChild : public Behaviour {
public:
    Ref<Tile> myDestinationTile;  // chosen by the last successful move test
    Ref<Tile> myTile;             // read by everyone, written only here
    Ref<Node> myParentObject;     // the grid object's node
    Template myDragParticles;     // the game manager's drag-particle template
    Ref<Node> mySpawnedDragParticles;

    // Finds the tile below the part and takes it.
    void InitReferences();
    // Takes the recorded destination.
    void SetReferences();
    // Leaves the current tile.
    void ClearReferences();
    bool CanMoveDirection(NeighborDirection aDirection, int aDistance);
    void StartDragParticles();
    void StopDragParticles();

    void Wake() override;
    void FirstFrame() override;
    static void Describe(Kind<ObjectOnGridChild>& k);
};

}  // namespace ember
