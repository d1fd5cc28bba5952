// A room as a level scene in the game's own scene format: the tiles, the furniture, the start
// object and the goal, the runner, a camera rig for the board's size, lights, a floor, and a
// RoomRecord carrying the room's code. The text goes through the scene reader like any level.
#pragma once

#include <string>

#include "rooms/room.h"

namespace ember {
struct SceneDesc;
}

namespace ember::rooms {

// Scene text of a valid room (ValidateRoom first); "" for an invalid one.
std::string RoomSceneText(const Room& room);
// The room read through the scene reader into `out`, ready to activate; `file` names it in
// messages. False with `error` for an invalid room.
bool BuildRoomScene(const Room& room, const std::string& file, SceneDesc& out, std::string& error);
// The node name of each piece, in the order of room.pieces: "<label> <n>", counted per label.
std::vector<std::string> PieceNodeNames(const Room& room);

}  // namespace ember::rooms
