#include "board/tile_manager.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "platform/log.h"
#include "platform/node.h"
#include "platform/world.h"

namespace ember {

namespace {

// Far beyond any board, far inside int: a tile placed further (a huge scale up its parents)
// would overflow the lattice arithmetic.
constexpr float kMaxTileCoordinate = 1e6f;

int64_t LatticeKey(int64_t x, int64_t z) { return x * 4000037 + z; }

}  // namespace

void TileManager::LinkTiles() {
    myTiles.clear();
    for (Tile* t : GetNode().GetBehavioursInChildren<Tile>()) myTiles.emplace_back(t);

    // Truncation toward zero: x = -0.4 and x = 0.3 share a column. The first tile of a cell is
    // the one its neighbours see.
    struct Cell {
        int64_t x, z;
        bool onBoard;
    };
    std::vector<Cell> at(myTiles.size());
    std::unordered_map<int64_t, Tile*> firstAt;
    size_t farOut = 0;
    std::string firstFarOut;
    for (size_t i = 0; i < myTiles.size(); ++i) {
        Vec3 p = myTiles[i]->GetNode().Position();
        bool onBoard = std::isfinite(p.x) && std::isfinite(p.z) &&
                       std::fabs(p.x) < kMaxTileCoordinate && std::fabs(p.z) < kMaxTileCoordinate;
        if (!onBoard && ++farOut == 1) firstFarOut = myTiles[i]->GetNode().PathName();
        at[i] = {static_cast<int64_t>(onBoard ? p.x : 0), static_cast<int64_t>(onBoard ? p.z : 0),
                 onBoard};
        if (onBoard) firstAt.emplace(LatticeKey(at[i].x, at[i].z), myTiles[i].Get());
    }
    if (farOut > 0)
        GetWorld().Log().Error("TileManager: tile \"" + firstFarOut + "\"" +
                               (farOut > 1 ? " and " + std::to_string(farOut - 1) + " more lie"
                                           : " lies") +
                               " too far out to join the board");
    auto find = [&](int64_t x, int64_t z) -> Tile* {
        auto it = firstAt.find(LatticeKey(x, z));
        return it == firstAt.end() ? nullptr : it->second;
    };
    for (size_t i = 0; i < myTiles.size(); ++i) {
        if (!at[i].onBoard) continue;
        Tile& t = *myTiles[i];
        int64_t x = at[i].x, z = at[i].z;
        t.SetNeighbor(find(x - 1, z), NeighborDirection::West);
        t.SetNeighbor(find(x + 1, z), NeighborDirection::East);
        t.SetNeighbor(find(x, z - 1), NeighborDirection::South);
        t.SetNeighbor(find(x, z + 1), NeighborDirection::North);
    }
}

void TileManager::Describe(Kind<TileManager>&) {}

EMBER_REGISTER_KIND(TileManager);

}  // namespace ember
