// Playing a player's room: its scene is built from the room in memory and switched in at the
// next safe point, under a scene name the game makes ("Room_<id>" for a kept room). Such a name is
// not in the scene list, so no preference or code can ask for it to be loaded from a file.
#pragma once

#include <string>

#include "rooms/room.h"

namespace ember {
class World;
}

namespace ember::rooms {

// The scene name of a room tried out from the editor, never kept.
inline constexpr const char* kTrialRoomScene = "Room_Trial";

bool PlayRoom(World& world, const Room& room, const std::string& sceneName, std::string& error);
// Tries a room out from the editor: each trial starts with no results of its own.
bool TryRoom(World& world, const Room& room, std::string& error);
// A kept room's results (won, flasks, best) are filed under its scene name and belong to that
// room: keeping a room under a new id starts it fresh, keeping a changed board over its old one
// forgets the old board's results (a new name keeps them), and removing a room forgets them.
// KeepRoom returns the id (0 with `error`), as RoomStore::Save does.
int KeepRoom(World& world, int id, const Room& room, std::string& error);
bool RemoveRoom(World& world, int id, std::string& error);
// Touched by every change to the rooms folder (so the page saves its storage).
inline constexpr const char* kRoomsChangedKey = "RoomsKept";
// A code from outside (a link, the command line, a paste): read, proven (its par is the one
// found here, whatever the code says), kept in My rooms (once: the same room is found again),
// and played. False with the reason when the code is refused or the room cannot be won.
bool OpenRoomCode(World& world, const std::string& code, std::string& error);
// The end of opening a code, once its room's proof is done: kept and played when proven, else
// false with the reason.
class RoomProof;
bool PlayProvenCode(World& world, Room room, const RoomProof& proof, std::string& error);
// Plays the room live in the world again from its start (the room's own retry).
bool ReplayLiveRoom(World& world);
// Whether the live scene is a player's room.
bool IsRoomLive(World& world);

}  // namespace ember::rooms
