// Reads a level's board off the live behaviours of its scene: the level is loaded into a world
// through the content library, its first-frame steps run (tiles link, parts find their tiles,
// gates note their home tiles), and then tiles, grid objects, burnables, plates and gates, the
// start object and the goal are copied into a Board.
#pragma once

#include <string>

#include "solver/board_model.h"

namespace ember {
class World;
}

namespace ember::solve {

// Loads `level` (a name in the scene list) into `world` and reads its board. The world then
// stands where the player may first slide, after the intro tour.
bool ReadLevel(World& world, const std::string& level, Board& out, std::string& error);

// Reads the board of the scene that is live in `world` now (its first-frame steps done).
bool ReadLiveBoard(World& world, Board& out, std::string& error);

// Notes where the main camera's view is seen from now (the board framing's pull-back included):
// the press of a slide goes through it. False when the scene has no main camera.
bool ReadCamera(World& world, Board& out);

// Steps the world until the intro tour has handed over to the touch control; the game seconds
// that took. 0 when the scene has no tour.
float RunIntroTour(World& world);

}  // namespace ember::solve
