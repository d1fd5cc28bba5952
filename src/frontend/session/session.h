// Setting up a game world from the command line's options, shared by every frontend: content,
// seed, preference file, the first scene. And the end of a run: the state dump, the last save.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frontend/session/input_script.h"
#include "frontend/session/run_end.h"
#include "frontend/session/run_options.h"
#include "platform/value.h"

namespace ember {

class World;

// The world with the first scene loaded; nullptr with `error` set when the scene (or its files)
// cannot be loaded.
std::unique_ptr<World> StartSession(const RunOptions& options, std::string& error);

// A run from the command line, headless or in a window: the world with its first scene, the
// player of the options' input script (if any) and when the run stops.
struct ScriptedRun {
    std::unique_ptr<World> world;
    InputScriptPlayer player;
    RunEnd end;
};
// Null, with the reason written to stderr, when the script or the first scene cannot be read.
// `endless` as for RunEnd.
std::unique_ptr<ScriptedRun> StartScriptedRun(const RunOptions& options, bool endless);
// Writes the state dump if asked and saves the preference store.
bool EndSession(World& world, const RunOptions& options, std::string& error);

std::string ValueToJson(const Value& v, int indent = 2);
bool WriteTextFile(const std::string& path, const std::string& text, std::string& error);
bool ReadTextFile(const std::string& path, std::string& text, std::string& error);

}  // namespace ember
