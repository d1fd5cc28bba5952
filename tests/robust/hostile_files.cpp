/*
 * Turns a hostile file into the error text that its own loader gives, and reads the table of texts
 * that are wanted. ErrorFor picks the loader by the file's suffix and hands it a path or an asset
 * name cut from the relative path. Scenes, templates and animations go through a new World rooted
 * at Dir(), so no call sees what an earlier one loaded. Input scripts are parsed and, if that
 * succeeds, also played for a bounded number of frames.
 */
#include "hostile_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frontend/session/input_script.h"
#include "platform/animator_asset.h"
#include "platform/content.h"
#include "platform/prefs.h"
#include "platform/world.h"

namespace ember::hostile {

namespace fs = std::filesystem;

std::string Dir() { return std::string(EMBERPATH_SOURCE_DIR) + "/tests/robust/hostile"; }

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The size test must come first: for a shorter s the subtraction would wrap around.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// "scenes/truncated.scene" gives "truncated". Without a slash, find gives npos and npos + 1 wraps
// to 0, so the whole name is kept.
std::string Stem(const std::string& file) {
    std::string name = file.substr(file.find('/') + 1);
    return name.substr(0, name.rfind('.'));
}

// A script that parses may still fail when it runs: it aims at a node that is not there.
std::string RunScript(std::vector<ScriptCommand> commands, const std::string& file) {
    World world(Dir());
    world.Log().SetQuiet(true);
    SceneDesc empty;
    std::string error;
    world.ActivateScene("Empty", empty, error);
    InputScriptPlayer player(std::move(commands), file);
    // The cap is 600 steps, ten seconds of game time, so a script that never finishes still
    // returns. The player acts before each step, and its first error ends the loop.
    for (int frame = 0; frame < 600 && !player.Finished() && player.Error().empty(); ++frame) {
        player.BeforeFrame(world);
        world.Step(1.0f / 60.0f);
    }
    return player.Error();
}

}  // namespace

// Splits at the first tab, so a message may hold further tabs. Blank lines, # lines and lines
// without a tab are skipped; a file named twice stays in the list twice.
std::vector<Expectation> ReadExpectations() {
    std::vector<Expectation> out;
    std::istringstream in(Slurp(Dir() + "/expected.txt"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        out.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return out;
}

// Looks at regular files directly inside these five folders, not below them, and throws if one of
// the folders is missing.
std::vector<std::string> ListFiles() {
    std::vector<std::string> out;
    for (const char* sub : {"scenes", "templates/hostile", "animations/hostile", "prefs", "input"})
        for (const auto& e : fs::directory_iterator(Dir() + "/" + sub))
            if (e.is_regular_file()) out.push_back(std::string(sub) + "/" + e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// The loaders' return values for scenes, templates and animations are not looked at: the error
// text alone decides. A suffix that no branch knows also gives "", which reads as loaded.
std::string ErrorFor(const std::string& file) {
    std::string error;
    if (EndsWith(file, ".scene")) {
        World world(Dir());
        world.Log().SetQuiet(true);
        world.LoadScene(Stem(file), error);
    } else if (EndsWith(file, ".template")) {
        World world(Dir());
        world.Log().SetQuiet(true);
        Template t;
        // Unlike Stem this keeps the subfolder, as it is part of the name:
        // "templates/hostile/x.template" becomes "hostile/x".
        std::string name = file.substr(std::string("templates/").size());
        world.Content().GetTemplate(name.substr(0, name.rfind('.')), t, error);
    } else if (EndsWith(file, ".anim")) {
        World world(Dir());
        std::string name = file.substr(std::string("animations/").size());
        LoadAnimatorController(world, name.substr(0, name.rfind('.')), error);
    } else if (EndsWith(file, ".json")) {
        // A value of the wrong kind is dropped alone: its reason stands for the error here.
        PreferenceStore store;
        std::vector<std::string> dropped;
        if (PreferenceStore::Parse(Slurp(Dir() + "/" + file), store, error, &dropped) && !dropped.empty())
            error = dropped[0];
    } else if (EndsWith(file, ".input")) {
        std::vector<ScriptCommand> commands;
        if (ParseInputScript(Slurp(Dir() + "/" + file), file, commands, error))
            error = RunScript(std::move(commands), file);
    }
    return error;
}

}  // namespace ember::hostile
