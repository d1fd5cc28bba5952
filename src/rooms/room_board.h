// A room as the solver's board, made straight from the room (no scene, no world), and a live
// level read back into a room. The room's board matches what the solver reads off the room's
// built scene, less the colliders: the proof counts every piece as one the player can reach.
#pragma once

#include <string>

#include "rooms/room.h"
#include "solver/board_model.h"

namespace ember {
class World;
}

namespace ember::rooms {

// The board of a valid room; tile and object names are the node paths of its scene.
solve::Board RoomBoard(const Room& room);

// The level live in `world` (its first-frame steps done) as a room: tiles, pieces by the labels
// of their node names, burn sides, gates, start and goal. False with `error` when the level
// holds something a room cannot (a board over 8x8, a piece of no known kind, ...).
bool RoomFromLiveScene(World& world, Room& out, std::string& error);

}  // namespace ember::rooms
