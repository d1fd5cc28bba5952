/*
 * Builds a run from its options and closes it again. StartScriptedRun reads the input script, has
 * StartSession make the world, and joins both with a RunEnd; a failure in either comes back as
 * text and is printed there. EndSession saves the preferences, then writes the state dump through
 * ValueToJson and WriteTextFile.
 */
#include "frontend/session/session.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "progress/progress_keys.h"
#include "platform/file_read.h"
#include "platform/prefs.h"
#include "platform/state_dump.h"
#include "platform/world.h"
#include "rooms/room_play.h"

namespace ember {

namespace {
nlohmann::ordered_json ToJson(const Value& v) {
    if (v.IsNull()) return nullptr;
    if (v.IsBool()) return v.AsBool();
    if (v.IsNumber()) {
        double d = v.AsNumber();
        // Whole numbers are written as integers, so 3.0 becomes 3, while 0.5 stays a double.
        if (d == static_cast<double>(static_cast<long long>(d)) && std::fabs(d) < 1e15)
            return static_cast<long long>(d);
        return d;
    }
    if (v.IsString()) return v.AsString();
    if (v.IsList()) {
        auto arr = nlohmann::ordered_json::array();
        for (const auto& e : v.AsList()) arr.push_back(ToJson(e));
        return arr;
    }
    auto obj = nlohmann::ordered_json::object();
    for (const auto& [k, e] : v.AsRecord()) obj[k] = ToJson(e);
    return obj;
}
}  // namespace

std::string ValueToJson(const Value& v, int indent) {
    // With `replace`, bytes that are not valid UTF-8 become a replacement character; the default
    // handler would throw.
    return ToJson(v).dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
           "\n";
}

bool WriteTextFile(const std::string& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // A failed open makes the write fail too, so this test catches it as well.
    if (!out) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

bool ReadTextFile(const std::string& path, std::string& text, std::string& error) {
    FileReadResult r = ReadWholeFile(path, kMaxInputScriptBytes, text);
    if (!r.Ok()) error = path + ": " + r.reason;
    return r.Ok();
}

std::unique_ptr<World> StartSession(const RunOptions& options, std::string& error) {
    auto world = std::make_unique<World>(options.contentDir);
    // Seed, view and preferences are set before LoadScene, so a scene that uses them while loading
    // finds this run's values.
    world->Rng().Seed(options.seed);
    ViewMetrics view;
    view.size = {static_cast<float>(options.width), static_cast<float>(options.height)};
    view.pixelsPerCssPx = options.pixelRatio;
    view.safeArea = options.safeArea;
    world->SetView(view);
    world->Prefs().SetMergeRule(progress_keys::MergeRuleOf);
    world->Prefs().Open(options.prefsPath.empty() ? DefaultPreferencePath() : options.prefsPath,
                        world->Log());
    if (world->SceneList().empty()) {
        error = options.contentDir + "/scenes.list: no scenes";
        return nullptr;
    }
    if (!world->LoadScene(options.scene, error)) return nullptr;
    if (!options.room.empty() && !rooms::OpenRoomCode(*world, options.room, error)) {
        error = "--room: " + error;
        return nullptr;
    }
    return world;
}

std::unique_ptr<ScriptedRun> StartScriptedRun(const RunOptions& options, bool endless) {
    std::vector<ScriptCommand> script;
    std::string error;
    std::unique_ptr<World> world;
    // The script comes first: a bad one is reported without building a world.
    if (LoadInputScript(options.inputFile, script, error)) world = StartSession(options, error);
    if (!world) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return nullptr;
    }
    return std::make_unique<ScriptedRun>(
        ScriptedRun{std::move(world), InputScriptPlayer(std::move(script), options.inputFile),
                    RunEnd(options, endless)});
}

bool EndSession(World& world, const RunOptions& options, std::string& error) {
    // Saved before the dump is written, so a dump that fails does not cost the player's
    // preferences.
    world.Prefs().SaveIfChanged(world.Log());
    if (!options.dumpState.empty())
        return WriteTextFile(options.dumpState, ValueToJson(BuildStateDump(world)), error);
    return true;
}

}  // namespace ember
