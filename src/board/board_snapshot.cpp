/*
 * Copies the state of the board out of its live behaviours and writes it back later. CaptureBoard
 * walks the world once per kind and stores references beside plain values, taking a gliding object
 * as already arrived. RestoreBoard goes through those lists, skips references that no longer
 * resolve and sets the fields directly, without the move checks of ObjectOnGrid. SameArrangement
 * compares two captures by the tiles that the sliding parts hold.
 */
#include "board/board_snapshot.h"

#include "board/object_on_grid.h"
#include "board/object_on_grid_child.h"
#include "board/pressure_plate.h"
#include "board/pressure_plate_gate.h"
#include "board/tile.h"
#include "platform/node.h"
#include "platform/world.h"

namespace ember {

bool BoardSnapshot::SameArrangement(const BoardSnapshot& other) const {
    if (parts.size() != other.parts.size()) return false;
    // Parts are matched by index, so two captures are equal only if the world listed the parts in
    // the same order.
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].slides && (parts[i].part.Get() != other.parts[i].part.Get() ||
                                parts[i].tile.Get() != other.parts[i].tile.Get()))
            return false;
    return true;
}

BoardSnapshot CaptureBoard(World& aWorld) {
    BoardSnapshot s;
    // A glide from x = 2 to x = 3 caught at 2.4 is stored as 3, so a restored piece does not stop
    // between tiles.
    for (ObjectOnGrid* o : aWorld.FindBehaviours<ObjectOnGrid>())
        s.objects.push_back({o, o->myIsAnimating ? o->myEndPosition : o->GetNode().Position()});
    for (ObjectOnGridChild* p : aWorld.FindBehaviours<ObjectOnGridChild>()) {
        Node* parent = p->myParentObject.Get();
        auto* object = parent ? parent->GetBehaviour<ObjectOnGrid>() : nullptr;
        // A part with no parent, or whose parent has no ObjectOnGrid, is stored as not sliding and
        // SameArrangement passes over it.
        s.parts.push_back({p, p->myTile, object && object->myMoveType != MoveType::NotMovable});
    }
    for (Tile* t : aWorld.FindBehaviours<Tile>()) s.tiles.push_back({t, t->myTileObject});
    for (PressurePlate* p : aWorld.FindBehaviours<PressurePlate>())
        s.plates.push_back({p, p->myIsPressed, p->myLastFramePressed});
    for (PressurePlateGate* g : aWorld.FindBehaviours<PressurePlateGate>())
        s.gates.push_back({g, g->myIsHome});
    return s;
}

void RestoreBoard(const BoardSnapshot& aSnapshot) {
    for (const auto& o : aSnapshot.objects) {
        ObjectOnGrid* object = o.object.Get();
        if (!object) continue;
        // With the glide left on, the object's next Frame would move it away from the restored
        // position again.
        object->myIsAnimating = false;
        object->myAnimationFraction = 0;
        object->myStartPosition = o.restPosition;
        object->myEndPosition = o.restPosition;
        object->GetNode().SetPosition(o.restPosition);
    }
    for (const auto& p : aSnapshot.parts) {
        ObjectOnGridChild* part = p.part.Get();
        if (!part) continue;
        part->myTile = p.tile;
        // A destination belongs to a move under way, and none is left after a restore.
        part->myDestinationTile = nullptr;
        part->StopDragParticles();
    }
    for (const auto& t : aSnapshot.tiles)
        if (Tile* tile = t.tile.Get()) tile->myTileObject = t.tileObject;
    for (const auto& p : aSnapshot.plates) {
        if (PressurePlate* plate = p.plate.Get()) {
            plate->myIsPressed = p.isPressed;
            plate->myLastFramePressed = p.lastFramePressed;
        }
    }
    for (const auto& g : aSnapshot.gates)
        if (PressurePlateGate* gate = g.gate.Get()) gate->myIsHome = g.isHome;
}

}  // namespace ember
