// Plays the game binary headless on an input script, in a folder of its own, and reads back its
// state dump.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace ember::testing_support {

struct HeadlessPlay {
    int status = -1;
    nlohmann::json dump;  // null when the run wrote none
};

// `scene` played with `script` and a fresh preference file; `extraArgs` go on the command line
// as they are. `tag` names the folder (one per test process: other checkouts may run the suite
// at the same time).
inline HeadlessPlay PlayHeadless(const std::string& tag, const std::string& scene,
                                 const std::string& script, const std::string& extraArgs = "") {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("emberpath_" + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "input.txt") << script;
    std::string cmd = std::string(EMBERPATH_BINARY) + " --headless --scene " + scene + " --prefs '" +
                      (dir / "prefs").string() + "' --input '" + (dir / "input.txt").string() +
                      "' --dump-state '" + (dir / "out.json").string() + "' " + extraArgs +
                      " 2>/dev/null";
    HeadlessPlay r;
    r.status = std::system(cmd.c_str());
    std::ifstream in(dir / "out.json");
    if (in) r.dump = nlohmann::json::parse(in, nullptr, false);
    return r;
}

// The entries of a dump's list by their "name".
inline std::map<std::string, nlohmann::json> ByName(const nlohmann::json& list) {
    std::map<std::string, nlohmann::json> out;
    for (auto& e : list) out[e["name"].get<std::string>()] = e;
    return out;
}

}  // namespace ember::testing_support
