// Links every tile below it to its four neighbours, once, in its first-frame step.
#pragma once

#include <vector>

#include "board/tile.h"

namespace ember {

class TileManager : public Behaviour {
public:
    std::vector<Ref<Tile>> myTiles;

    // Gathers the tiles below the manager and links them (the first-frame step's work).
    void LinkTiles();

    void FirstFrame() override { LinkTiles(); }
    static void Describe(Kind<TileManager>& k);
};

}  // namespace ember
