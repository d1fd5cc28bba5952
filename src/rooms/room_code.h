// Room codes: a room as a short text a player can paste or open as a link ("#room=<code>").
// "R1." then base64url (no padding) of the room packed in bits, closed by a CRC-16 of those
// bytes; docs/rooms.md gives the layout. A code is outside input: its length is bounded before
// it is read, every field is range-checked as it is read, and the room is validated whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rooms/room.h"

namespace ember::rooms {

constexpr const char* kRoomCodePrefix = "R1.";
// Longer than any room the limits allow (docs/rooms.md), refused before a single letter is read.
constexpr size_t kMaxRoomCodeLength = 360;

// The code of a valid room (ValidateRoom first: an invalid room gives "").
std::string EncodeRoom(const Room& room);
// Reads a code (or a link holding "#room=<code>", or either with spaces around it). False with
// `error` in the player's words; `out` is then untouched.
bool DecodeRoom(const std::string& text, Room& out, std::string& error);

// A code around any bytes, with the check they need: lets the fuzz target and the tests reach
// the reader past the check.
std::string RoomCodeOfBytes(const std::vector<uint8_t>& body);

}  // namespace ember::rooms
