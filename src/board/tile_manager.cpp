#include "board/tile_manager.h"

#include "platform/node.h"

namespace ember {

namespace {

struct Lattice {
    int x, z;
};

Tile* FirstAt(const std::vector<Ref<Tile>>& tiles, const std::vector<Lattice>& at, int x, int z) {
    for (size_t i = 0; i < tiles.size(); ++i)
        if (at[i].x == x && at[i].z == z) return tiles[i].Get();
    return nullptr;
}

}  // namespace

void TileManager::LinkTiles() {
    myTiles.clear();
    for (Tile* t : GetNode().GetBehavioursInChildren<Tile>()) myTiles.emplace_back(t);

    // Truncation toward zero: x = -0.4 and x = 0.3 share a column.
    std::vector<Lattice> at(myTiles.size());
    for (size_t i = 0; i < myTiles.size(); ++i) {
        Vec3 p = myTiles[i]->GetNode().Position();
        at[i] = {static_cast<int>(p.x), static_cast<int>(p.z)};
    }
    for (size_t i = 0; i < myTiles.size(); ++i) {
        Tile& t = *myTiles[i];
        int x = at[i].x, z = at[i].z;
        t.SetNeighbor(FirstAt(myTiles, at, x - 1, z), NeighborDirection::West);
        t.SetNeighbor(FirstAt(myTiles, at, x + 1, z), NeighborDirection::East);
        t.SetNeighbor(FirstAt(myTiles, at, x, z - 1), NeighborDirection::South);
        t.SetNeighbor(FirstAt(myTiles, at, x, z + 1), NeighborDirection::North);
    }
}

void TileManager::Describe(Kind<TileManager>&) {}

EMBER_REGISTER_KIND(TileManager);

}  // namespace ember
