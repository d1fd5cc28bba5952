/*
 * Ties one part of a grid object to the tile under it. Wake finds the parent and takes the tile
 * below; after that a move goes through CanMoveDirection, ClearReferences and SetReferences, in
 * that order. The tile's object and myTile are changed together, so that each points at the other.
 * The drag particles are spawned once and then switched on and off with each glide.
 */
#include "board/object_on_grid_child.h"

#include "board/object_on_grid.h"
#include "board/tile.h"
#include "platform/node.h"
#include "platform/particles.h"
#include "platform/world.h"

#include "board/game_run.h"

namespace ember {

namespace {

constexpr float kTileRayLength = 10;

float DragParticleScale(ObjectOnGrid::ObjectSize size) {
    switch (size) {
        case ObjectOnGrid::ObjectSize::Small:
            return 0.2f;
        case ObjectOnGrid::ObjectSize::Medium:
            return 0.4f;
        case ObjectOnGrid::ObjectSize::Large:
            return 0.6f;
        default:
            return 0.5f;
    }
}

}  // namespace

void ObjectOnGridChild::Wake() {
    if (auto* grid = GetNode().GetBehaviourInParent<ObjectOnGrid>())
        myParentObject = &grid->GetNode();
    InitReferences();
}

void ObjectOnGridChild::InitReferences() {
    RaycastHit hit;
    // With nothing below, myTile stays null and CanMoveDirection refuses, which holds the whole
    // grid object in place.
    if (!GetWorld().Raycast(Ray{GetNode().Position(), {0, -1, 0}}, kTileRayLength, kTileLayerMask,
                            hit))
        return;
    Tile* tile = hit.node->GetBehaviour<Tile>();
    if (!tile) {
        GetWorld().Log().Error("FATAL - This ObjectOnGridChild didn't find a starting tile.");
        return;
    }
    myTile = tile;
    tile->SetTileObject(&GetNode());
}

void ObjectOnGridChild::FirstFrame() {
    GameRun* run = GameRun::Of(GetWorld());
    if (run) myDragParticles = run->GetDragParticleEffect();
    if (!myDragParticles) return;
    Node* parent = myParentObject.Get();
    auto* grid = parent ? parent->GetBehaviour<ObjectOnGrid>() : nullptr;
    float s = grid ? DragParticleScale(grid->myObjectSize) : 0.5f;
    if (run) run->SetDragParticleScale({s, s, s});
}

void ObjectOnGridChild::SetReferences() {
    Tile* destination = myDestinationTile.Get();
    if (!destination) return;
    // A tile already held by a part of the same grid object is left as it is.
    if (destination->GetTileObjectParent() != myParentObject.Get())
        destination->SetTileObject(&GetNode());
    myTile = destination;
    // The destination is used up here. Another ClearReferences and SetReferences without a new
    // successful move test would leave the part with no tile.
    myDestinationTile = nullptr;
}

void ObjectOnGridChild::ClearReferences() {
    if (Tile* tile = myTile.Get()) tile->ClearTileObject();
    myTile = nullptr;
}

bool ObjectOnGridChild::CanMoveDirection(NeighborDirection aDirection, int aDistance) {
    Tile* tile = myTile.Get();
    if (!tile) return false;
    // A distance of 0 or less is tested as one step.
    int steps = aDistance < 1 ? 1 : aDistance;
    // Only the last tile reached has to be free; tiles passed on the way may hold anything.
    for (int i = 0; i < steps; ++i) {
        tile = tile->GetNeighborTile(aDirection);
        if (!tile) return false;
    }
    // A tile held by a sibling part counts as free; otherwise a two-tile piece could never slide
    // along its own length.
    if (tile->HasDifferentObject(myParentObject.Get())) return false;
    // Written only on success, so a refused test leaves an earlier record standing.
    myDestinationTile = tile;
    return true;
}

void ObjectOnGridChild::StartDragParticles() {
    if (!myDragParticles) return;
    Node* copy = mySpawnedDragParticles.Get();
    if (!copy) {
        // The game manager's effect carries the scale the last part set.
        if (auto* manager = GameRun::Of(GetWorld()); manager && manager->GetDragParticleEffect())
            myDragParticles = manager->GetDragParticleEffect();
        Node& node = GetNode();
        // The copy becomes a child of this part, half a unit below it, and so travels along with
        // the glide.
        copy = GetWorld().Instantiate(myDragParticles, node.Position() - Vec3{0, 0.5f, 0},
                                      node.Rotation(), &node);
        mySpawnedDragParticles = copy;
        return;
    }
    // Frame calls this on every frame of a glide. The looping test makes the repeats do nothing,
    // and Play runs again only after StopDragParticles has ended the loop.
    if (auto* emitter = copy->GetBehaviour<ParticleEmitter>(); emitter && !emitter->GetLooping()) {
        emitter->SetLooping(true);
        emitter->Play();
    }
}

void ObjectOnGridChild::StopDragParticles() {
    Node* copy = mySpawnedDragParticles.Get();
    if (!copy) return;
    // The emitter finishes its cycle and falls silent by itself; the copy stays for the next glide.
    if (auto* emitter = copy->GetBehaviour<ParticleEmitter>(); emitter && emitter->GetLooping())
        emitter->SetLooping(false);
}

void ObjectOnGridChild::Describe(Kind<ObjectOnGridChild>&) {}

EMBER_REGISTER_KIND(ObjectOnGridChild);

}  // namespace ember
