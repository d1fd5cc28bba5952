// A grid object: furniture, a barrel, the start object or a gate. It stands on the board through
// its parts (one child node per covered tile), slides one tile per swipe and glides to its place.
#pragma once

#include <cstdint>
#include <vector>

#include "board/neighbor_direction.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace ember {

class Tile;
class ObjectOnGridChild;

// Only NotMovable versus the rest matters: Sliding and FreeMove both move one tile per swipe.
enum class MoveType : int32_t { NotMovable = 0, Sliding = 1, FreeMove = 2 };
enum class ObjectMaterial : int32_t { Wood = 0, Stone = 1 };

class ObjectOnGrid : public Behaviour {
public:
    // Chooses the drag-particle scale and the drag sound.
    enum class ObjectSize : int32_t { Small = 0, Medium = 1, Large = 2 };

    MoveType myMoveType = MoveType::NotMovable;
    float myAnimationSpeed = 6;  // glide progress per second of game time
    std::vector<Ref<ObjectOnGridChild>> myChildren;
    float myAnimationFraction = 0;
    bool myIsAnimating = false;  // read by everyone, written only here
    Vec3 myStartPosition;
    Vec3 myEndPosition;
    ObjectSize myObjectSize = ObjectSize::Small;
    ObjectMaterial myObjectMaterial = ObjectMaterial::Wood;

    static Vec3 NeighborDirectionToVector(NeighborDirection aDirection);
    static NeighborDirection InvertNeighborDirection(NeighborDirection aNeighborDirection);

    // Move test for all parts; records each part's destination.
    bool CanMoveDirection(NeighborDirection aDirection, int aDistance);
    // One-tile move, glided or at once. Tile occupancy is left to the caller (SetInPlace).
    bool TryMove(NeighborDirection aDirection, bool aAnimate);
    // A glided move of aDistance tiles from the nearest lattice point; occupancy handed over now.
    void MoveToPosition(NeighborDirection aDirection, int aDistance);
    // Hands tile occupancy over to the recorded destinations.
    void SetInPlace();
    NeighborDirection GetDirectionToTile(const Tile* aTile) const;
    ObjectSize GetObjectSize() const { return myObjectSize; }
    bool GetIsAnimating() const { return myIsAnimating; }
    // A refused slide: the piece nudges towards the swipe and springs back to where it stands;
    // tiles and the run never notice. Nothing while it glides.
    void Bump(NeighborDirection aDirection);
    bool GetIsBumping() const { return myBumpTime >= 0; }

    void FirstFrame() override;
    void Frame() override;
    static void Describe(Kind<ObjectOnGrid>& k);

private:
    void EndBump();

    float myBumpTime = -1;  // seconds into the bump; below 0 when none
    Vec3 myBumpDirection;
    Vec3 myBumpHome;
};

}  // namespace ember
