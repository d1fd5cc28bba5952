/*
 * Moves a piece over the board and keeps its parts' tiles in step. A move first asks every part
 * through CanMoveDirection, which also records where each part would go; SetInPlace later turns
 * those records into occupancy. TryMove and MoveToPosition only set the ends of a glide, and Frame
 * carries it out. A bump shares the node's position with the glide, so both moves end it first.
 */
#include "board/object_on_grid.h"

#include <cmath>

#include "board/object_on_grid_child.h"
#include "board/tile.h"
#include "platform/node.h"
#include "platform/world.h"

namespace ember {

namespace {

constexpr float kSnapRayLength = 10;

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4).
float RoundHalfEven(float v) { return std::nearbyint(v); }
Vec3 RoundHalfEven(Vec3 p) { return {RoundHalfEven(p.x), RoundHalfEven(p.y), RoundHalfEven(p.z)}; }

}  // namespace

Vec3 ObjectOnGrid::NeighborDirectionToVector(NeighborDirection aDirection) {
    switch (aDirection) {
        case NeighborDirection::East:
            return {1, 0, 0};
        case NeighborDirection::South:
            return {0, 0, -1};
        case NeighborDirection::West:
            return {-1, 0, 0};
        case NeighborDirection::North:
            return {0, 0, 1};
        default:
            return {0, 0, 0};
    }
}

NeighborDirection ObjectOnGrid::InvertNeighborDirection(NeighborDirection aNeighborDirection) {
    return OppositeDirection(aNeighborDirection);
}

// Stops at the first part that refuses, when earlier parts may already have recorded a new
// destination, so SetInPlace belongs only after a true answer. With no parts the answer is true.
bool ObjectOnGrid::CanMoveDirection(NeighborDirection aDirection, int aDistance) {
    for (auto& child : myChildren)
        if (child && !child->CanMoveDirection(aDirection, aDistance)) return false;
    return true;
}

bool ObjectOnGrid::TryMove(NeighborDirection aDirection, bool aAnimate) {
    if (!CanMoveDirection(aDirection, 1)) return false;
    EndBump();  // a move starts from where the piece stands, not from the nudge
    Vec3 v = NeighborDirectionToVector(aDirection);
    Node& node = GetNode();
    if (!aAnimate) {
        node.Translate(v);
        return true;
    }
    // A swipe while still gliding aims at the running glide's end plus one tile and glides there
    // from where the object is now: no jump, and it comes to rest on the lattice with its parts.
    Vec3 here = node.Position();
    // Example: gliding from x = 2 to 3 and now at 2.6, a swipe East sets the end to 4 and the
    // start to 2.6.
    myEndPosition = (myIsAnimating ? myEndPosition : here) + v;
    myStartPosition = here;
    if (myIsAnimating) myAnimationFraction = 0;
    myIsAnimating = true;
    return true;
}

void ObjectOnGrid::MoveToPosition(NeighborDirection aDirection, int aDistance) {
    if (!CanMoveDirection(aDirection, aDistance)) return;
    EndBump();
    Vec3 here = RoundHalfEven(GetNode().Position());
    myStartPosition = here;
    myEndPosition =
        here + RoundHalfEven(NeighborDirectionToVector(aDirection) * static_cast<float>(aDistance));
    myIsAnimating = true;
    SetInPlace();
}

void ObjectOnGrid::SetInPlace() {
    // Two passes, so that parts moving onto each other's tiles do not erase one another.
    for (auto& child : myChildren)
        if (child) child->ClearReferences();
    // Example: a piece on tiles 2 and 3 slides East to 3 and 4. In a single pass the second part,
    // leaving tile 3, would wipe out the first part's claim on it.
    for (auto& child : myChildren)
        if (child) child->SetReferences();
}

NeighborDirection ObjectOnGrid::GetDirectionToTile(const Tile* aTile) const {
    if (!aTile) return NeighborDirection::Invalid;
    // Points from the tile to this object, so a negative x means the tile lies to the East.
    Vec3 d = (GetNode().Position() - aTile->GetNode().Position()).Normalized();
    // One-sided on z on purpose: a tile to the north-east still reads as East.
    if (d.x < 0 && d.z < 0.1f) return NeighborDirection::East;
    if (d.x > 0 && d.z < 0.1f) return NeighborDirection::West;
    if (d.x < 0.1f && d.z < 0) return NeighborDirection::North;
    if (d.x < 0.1f && d.z > 0) return NeighborDirection::South;
    // Reached when the tile is straight below, or clearly to the south-west (x and z both 0.1 or
    // more).
    return NeighborDirection::Invalid;
}

void ObjectOnGrid::FirstFrame() {
    Node& node = GetNode();
    RaycastHit hit;
    if (GetWorld().Raycast(Ray{node.Position(), {0, -1, 0}}, kSnapRayLength, kTileLayerMask, hit)) {
        if (Tile* tile = hit.node->GetBehaviour<Tile>()) {
            Vec3 t = tile->GetNode().Position();
            node.SetPosition({t.x, t.y + 1, t.z});
        } else {
            GetWorld().Log().Error("FATAL - This ObjectOnGrid didn't find a starting tile.");
        }
    }
    myChildren.clear();
    for (ObjectOnGridChild* child : node.GetBehavioursInChildren<ObjectOnGridChild>())
        myChildren.emplace_back(child);
}

void ObjectOnGrid::Bump(NeighborDirection aDirection) {
    if (myIsAnimating || aDirection == NeighborDirection::Invalid) return;
    // A bump during a bump keeps the first home; taking the shoved position instead would let the
    // piece creep off its spot.
    if (!GetIsBumping()) myBumpHome = GetNode().Position();
    myBumpDirection = NeighborDirectionToVector(aDirection);
    myBumpTime = 0;
}

void ObjectOnGrid::EndBump() {
    if (!GetIsBumping()) return;
    GetNode().SetPosition(myBumpHome);
    myBumpTime = -1;
}

void ObjectOnGrid::Frame() {
    if (GetIsBumping() && !myIsAnimating) {
        // Out fast, back slower: a quarter of a tile's worth of shove that the board refuses.
        constexpr float kBumpSeconds = 0.22f, kBumpDepth = 0.15f, kOut = 0.3f;
        myBumpTime += GetTime().deltaTime;
        float u = myBumpTime / kBumpSeconds;
        // u runs from 0 to 1 over 0.22 s. The shove grows until u = 0.3, about 0.066 s, and
        // shrinks over the remaining 0.154 s, reaching 0.15 units at most.
        float reach = u < kOut ? SmoothStep01(u / kOut) : 1 - SmoothStep01((u - kOut) / (1 - kOut));
        if (u >= 1) {
            EndBump();
        } else {
            GetNode().SetPosition(myBumpHome + myBumpDirection * (kBumpDepth * reach));
        }
    }
    if (!myIsAnimating) return;
    // Progress is a fraction of the whole glide, so its length does not matter: at speed 6, one
    // tile or three take about 1/6 s.
    myAnimationFraction += GetTime().deltaTime * myAnimationSpeed;
    Node& node = GetNode();
    node.SetPosition(Lerp(myStartPosition, myEndPosition, SmoothStep01(myAnimationFraction)));
    // Uses the end point itself, so that the piece rests exactly on it.
    if (myAnimationFraction > 0.99f) node.SetPosition(myEndPosition);
    for (auto& child : myChildren)
        if (child) child->StartDragParticles();
    if (myAnimationFraction >= 1) {
        for (auto& child : myChildren)
            if (child) child->StopDragParticles();
        // TryMove resets the fraction only when it interrupts a glide, so a finished one has to
        // leave it at 0 for the next.
        myAnimationFraction = 0;
        myIsAnimating = false;
    }
}

void ObjectOnGrid::Describe(Kind<ObjectOnGrid>& k) {
    // The labels follow the order of the enum's values, starting at 0.
    k.Field("myMoveType", &ObjectOnGrid::myMoveType, {"NotMovable", "Sliding", "FreeMove"});
    k.Field("myAnimationSpeed", &ObjectOnGrid::myAnimationSpeed);
    k.Field("myObjectSize", &ObjectOnGrid::myObjectSize, {"Small", "Medium", "Large"});
    k.Field("myObjectMaterial", &ObjectOnGrid::myObjectMaterial, {"Wood", "Stone"});
}

EMBER_REGISTER_KIND(ObjectOnGrid);

}  // namespace ember
