/*
 * Holds the state of one board square: neighbour links, occupant, bonus flask and tint. The
 * occupant is stored as a part's node, but blocking is judged by that node's parent, so parts of
 * one grid object do not block each other. Wake empties the neighbour links, so linking has to
 * come after it, as TileManager does in its first-frame step. Both tint setters go through
 * ShowTint, which works from the two flags and the resting colour.
 */
#include "board/tile.h"

#include "board/bonus_prefab_script.h"
#include "board/pressure_plate_gate.h"
#include "platform/node.h"
#include "platform/render.h"
#include "platform/world.h"

namespace ember {

Tile* Tile::GetNeighborTile(NeighborDirection aDirection) const {
    int i = static_cast<int>(aDirection);
    // An out-of-range direction gives the same null as the board's edge, so a caller walking the
    // links needs one check for both.
    if (i < 0 || i > 3) return nullptr;
    return myNeighborTiles[i].Get();
}

void Tile::SetNeighbor(Tile* aNeighbor, NeighborDirection aDirection) {
    int i = static_cast<int>(aDirection);
    if (i < 0 || i > 3) return;
    myNeighborTiles[i] = aNeighbor;
}

void Tile::SetTileObject(Node* aTileObject) {
    myTileObject = aTileObject;
    if (aTileObject)
        if (auto* gate = aTileObject->GetBehaviourInParent<PressurePlateGate>())
            myPressurePlateGate = gate;
}

void Tile::ClearTileObject() { myTileObject = nullptr; }

Node* Tile::GetTileObject() const { return myTileObject.Get(); }

// A parentless tile object answers as its own parent: it then blocks every grid object but
// itself, like any other occupant.
Node* Tile::GetTileObjectParent() const {
    Node* object = myTileObject.Get();
    if (!object) return nullptr;
    return object->Parent() ? object->Parent() : object;
}

// An empty tile is free for everyone. With a null argument, an occupied tile counts as different.
bool Tile::HasDifferentObject(const Node* aTestObject) const {
    if (!myTileObject) return false;
    return GetTileObjectParent() != aTestObject;
}

void Tile::PlayExplosion() {
    Node* flask = myBonusPrefab.Get();
    if (!flask) return;
    if (auto* script = flask->GetBehaviour<BonusPrefabScript>()) script->PlayExplosionParticles();
}

void Tile::SetIsHovered(bool aIshovered) {
    myIsHovered = aIshovered;
    ShowTint();
}

void Tile::SetChainLit(bool aLit) {
    if (aLit == myIsChainLit) return;
    myIsChainLit = aLit;
    ShowTint();
}

// Hover wins over the chain tint, which wins over the resting colour. The warm tint scales the
// resting colour: 0.5, 0.5, 0.5 becomes 0.65, 0.45, 0.275 with alpha unchanged. Starting from
// myStartColor each time keeps repeated tints from compounding.
void Tile::ShowTint() {
    if (!myMaterial || !myMaterialOwner) return;
    Rgba ember{myStartColor.r * 1.3f, myStartColor.g * 0.9f, myStartColor.b * 0.55f, myStartColor.a};
    myMaterial->SetColor("_Color", myIsHovered ? Rgba{0, 1, 0, 0.4f} : myIsChainLit ? ember : myStartColor);
}

void Tile::Wake() {
    myPressurePlateGate = nullptr;
    myNeighborTiles = {};
    myMaterial = nullptr;
    myMaterialOwner = nullptr;
    if (auto* renderer = GetNode().GetBehaviour<MeshRenderer>()) {
        myMaterialOwner = renderer;
        myMaterial = &renderer->GetMaterial();
        // Must be read before the first tint is written, or the tint would become the resting
        // colour.
        myStartColor = myMaterial->GetColor("_Color");
    }
}

void Tile::FirstFrame() {
    if (!myIsBonusTile || !myBonusObject) return;
    Vec3 p = GetNode().Position();
    Vec3 e = GetNode().Rotation().EulerAngles();
    // The flask floats one unit plus the set distance above the tile's origin: a tile at height 0
    // with distance 1 puts it at height 2.
    Vec3 at{p.x, p.y + 1 + myBonusObjectDistanceFromFloor, p.z};
    myBonusPrefab = GetWorld().Instantiate(myBonusObject, at,
                                           Quat::Euler({e.x, e.y + myRotation, e.z}), &GetNode());
}

void Tile::Describe(Kind<Tile>& k) {
    k.Field("myTileObject", &Tile::myTileObject);
    k.Field("myIsBonusTile", &Tile::myIsBonusTile);
    k.Field("myRotation", &Tile::myRotation);
    k.Field("myBonusObject", &Tile::myBonusObject);
    k.Field("myBonusObjectDistanceFromFloor", &Tile::myBonusObjectDistanceFromFloor);
    k.Operation("SetIsHovered", &Tile::SetIsHovered);
    k.Operation("PlayExplosion", &Tile::PlayExplosion);
}

EMBER_REGISTER_KIND(Tile);

}  // namespace ember
