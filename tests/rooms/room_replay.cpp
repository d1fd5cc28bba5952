/*
 * Plays an input script on a freshly loaded world and turns the state it ends in into text two
 * runs can be compared by. Levels and rooms differ only in the load step they hand to one shared
 * replay loop, so both meet the same frames. The resulting dump is then checked for a win or
 * flattened to a string.
 */
#include "room_replay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "frontend/session/input_script.h"
#include "platform/content.h"
#include "platform/state_dump.h"
#include "rooms/room_scene.h"

namespace ember::rooms::test {

// A file that can't be opened gives an empty string, which the level tests take as no script and
// skip.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

Value ReplayOn(const std::function<bool(World&, std::string&)>& load, const std::string& script) {
    World world(kContent);
    world.SetWaitForLoads(true);
    std::string error;
    EXPECT_TRUE(load(world, error)) << error;
    std::vector<ScriptCommand> commands;
    EXPECT_TRUE(ParseInputScript(script, "script", commands, error)) << error;
    InputScriptPlayer player(std::move(commands), "script");
    // At most 10800 frames, 180 seconds of play; a script still running then is dumped as it
    // stands.
    for (int frame = 0; frame < 60 * 180 && !player.Finished(); ++frame) {
        player.BeforeFrame(world);
        EXPECT_EQ(player.Error(), "");
        if (!player.Error().empty()) break;
        world.Step(1.0f / 60.0f);
    }
    return BuildStateDump(world);
}

Value ReplayLevel(const std::string& level, const std::string& script) {
    return ReplayOn([&](World& w, std::string& e) { return w.LoadScene(level, e); }, script);
}

Value ReplayRoom(const Room& room, const std::string& sceneName, const std::string& script) {
    return ReplayOn(
        [&](World& w, std::string& e) {
            SceneDesc desc;
            // The scene must be built into desc before it is activated; if building fails,
            // activation is skipped and e goes to the caller's check.
            return BuildRoomScene(room, sceneName, desc, e) && w.ActivateScene(sceneName, desc, e);
        },
        script);
}

namespace {
std::string Text(const Value& v) {
    if (v.IsNull()) return "null";
    if (v.IsBool()) return v.AsBool() ? "true" : "false";
    if (v.IsNumber()) {
        char buf[32];
        // Three decimals hide small float differences: 0.33333 and 0.33341 both give 0.333.
        std::snprintf(buf, sizeof buf, "%.3f", v.AsNumber());
        return buf;
    }
    if (v.IsString()) return "\"" + v.AsString() + "\"";
    std::string out = v.IsList() ? "[" : "{";
    if (v.IsList())
        for (const Value& e : v.AsList()) out += Text(e) + ",";
    else
        for (const auto& [k, e] : v.AsRecord()) out += k + ":" + Text(e) + ",";
    return out + (v.IsList() ? "]" : "}") + "\n";
}
}  // namespace

std::string BoardAndRun(const Value& dump) {
    std::string out;
    // A key missing from a dump is left out, so a key only one run has makes the texts differ.
    for (const char* key : {"tiles", "gridObjects", "plates", "running", "burnables", "goal", "bonus", "chainBreak"})
        if (const Value* v = dump.Find(key)) out += std::string(key) + "=" + Text(*v);
    if (const Value* c = dump.Find("character"))
        for (const char* key : {"path", "pathIndex", "doesNotWin", "position"})
            if (const Value* v = c->Find(key)) out += std::string("character.") + key + "=" + Text(*v);
    return out;
}

// A dump with no goal, or no boolean under won, counts as not won.
bool Won(const Value& dump) {
    const Value* goal = dump.Find("goal");
    const Value* won = goal ? goal->Find("won") : nullptr;
    return won && won->IsBool() && won->AsBool();
}

}  // namespace ember::rooms::test
