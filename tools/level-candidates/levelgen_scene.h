// A map as the game sees it: compiled by levelgen into a scene, built in a world and read by the
// solver's board reader, camera and all. Slow (a Python run and a scene build) next to
// BuildBoard, so the generator uses it only on the maps it keeps.
#pragma once

#include <string>

#include "solver/board_model.h"

namespace ember {
class World;
}

namespace ember::candidates {

// Compiles `mapText` with tools/levelgen into a scene, activates it in `world` and reads its
// board; with `camera`, the intro tour runs and the camera is noted, so that a search sees only
// the pieces a press can reach. False with the reason.
bool ReadThroughLevelgen(const std::string& mapText, World& world, bool camera, solve::Board& out,
                         std::string& error);

}  // namespace ember::candidates
