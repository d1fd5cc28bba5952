// A square of the board: its four neighbours, the part standing on it, whether it carries a bonus
// flask, and its resting colour for the hover tint.
#pragma once

#include <array>

#include "board/neighbor_direction.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/ref.h"
#include "platform/registry.h"
#include "platform/template.h"

namespace ember {

class Node;
class Renderer;
struct Material;
class PressurePlateGate;

// Tiles' colliders sit on their own layer (the tile templates set it), so that a part finds the
// tile under it with a ray cast that no furniture blocks.
constexpr int kTileLayer = 9;
constexpr int kTileLayerMask = LayerBit(kTileLayer);

class Tile : public Behaviour {
public:
    // Neighbour per direction, indexed by the direction's value; none where the board ends.
    std::array<Ref<Tile>, 4> myNeighborTiles;
    // The node of the part standing here (may be preset in the scene).
    Ref<Node> myTileObject;
    // This tile's own copy of its renderer's material; null without a renderer.
    Material* myMaterial = nullptr;
    Rgba myStartColor;
    // The gate above the last tile object set; recorded only.
    Ref<PressurePlateGate> myPressurePlateGate;
    bool myIsBonusTile = false;
    float myRotation = 0;  // degrees about y, added to the flask's turn
    Template myBonusObject;
    Ref<Node> myBonusPrefab;
    float myBonusObjectDistanceFromFloor = 1;  // world units

    Tile* GetNeighborTile(NeighborDirection aDirection) const;
    void SetNeighbor(Tile* aNeighbor, NeighborDirection aDirection);
    void SetTileObject(Node* aTileObject);
    void ClearTileObject();
    Node* GetTileObject() const;
    Node* GetTileObjectParent() const;
    bool HasDifferentObject(const Node* aTestObject) const;
    bool GetIsBonusTile() const { return myIsBonusTile; }
    void PlayExplosion();
    void SetIsHovered(bool aIshovered);
    // A warm tint while the piece on this tile would catch fire from the start object as the
    // board stands (the chain preview); the hover tint shows over it.
    void SetChainLit(bool aLit);

    void Wake() override;
    void FirstFrame() override;
    static void Describe(Kind<Tile>& k);

private:
    void ShowTint();

    Ref<Renderer> myMaterialOwner;  // keeps myMaterial from being read after its renderer is gone
    bool myIsHovered = false;
    bool myIsChainLit = false;
};

}  // namespace ember
