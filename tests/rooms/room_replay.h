// Playing rooms in a headless world for the tests: build a room's scene, replay a script on it,
// and read the parts of the state dump that tell how the board and the run ended.
#pragma once

#include <functional>
#include <string>

#include "platform/value.h"
#include "platform/world.h"
#include "rooms/room.h"

namespace ember::rooms::test {

const std::string kContent = EMBERPATH_SOURCE_DIR "/content";

std::string ReadText(const std::string& path);
// Replays `script` at 60 frames a second on the scene loaded by `load`; the dump at its end.
Value ReplayOn(const std::function<bool(World&, std::string&)>& load, const std::string& script);
// A shipped level, or a room built under a scene name of its own.
Value ReplayLevel(const std::string& level, const std::string& script);
Value ReplayRoom(const Room& room, const std::string& sceneName, const std::string& script);
// The board and the run of a dump: tiles, grid objects, plates, burnables, goal, bonus, the
// runner's path and where the chain broke.
std::string BoardAndRun(const Value& dump);
bool Won(const Value& dump);

}  // namespace ember::rooms::test
