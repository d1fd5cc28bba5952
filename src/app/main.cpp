// emberpath: the game, in a window or headless (tests, tools, replays).
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>

#include "frontend/headless/headless_runner.h"
#include "frontend/run_options.h"

namespace {

bool ParseSize(const std::string& text, int& w, int& h) {
    return std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2 && w >= 160 && h >= 120 && w <= 16384 &&
           h <= 16384;
}

std::string DefaultContentDir() {
    if (const char* env = std::getenv("EMBERPATH_CONTENT")) return env;
    return EMBERPATH_CONTENT_DIR;
}

}  // namespace

int main(int argc, char** argv) {
    ember::RunOptions o;
    o.contentDir = DefaultContentDir();
    CLI::App app{"Emberpath: slide the furniture, light the fire, lead the little flame home."};
    app.set_version_flag("--version", std::string("emberpath ") + EMBERPATH_VERSION);
    std::string windowed;
    app.add_flag("--headless", o.headless, "Run without a window or sound (fixed frame time)");
    app.add_option("--scene", o.scene, "Start in this scene instead of MainMenu");
    app.add_option("--prefs", o.prefsPath, "The preference file (default: the player's data folder)");
    app.add_option("--seed", o.seed, "Seed of the random numbers");
    app.add_option("--dt", o.dt, "Headless frame time in seconds")->check(CLI::Range(0.0001, 1.0));
    app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::Range(0, 100000000));
    app.add_option("--seconds", o.seconds, "Stop after S seconds of game time")
        ->check(CLI::Range(0.0, 1e7));
    app.add_option("--input", o.inputFile, "Play an input script (docs/input-script.md)");
    app.add_option("--dump-state", o.dumpState, "Write the state at the end as JSON");
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame (window)");
    app.add_option("--record", o.record, "Record what the player does as an input script");
    app.add_option("--windowed", windowed, "Window size, e.g. 1280x720");
    app.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
    app.add_option("--content", o.contentDir, "The content folder");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? 0 : ember::kExitBadInput;
    }
    if (!windowed.empty() && !ParseSize(windowed, o.width, o.height)) {
        std::fprintf(stderr, "error: --windowed takes WIDTHxHEIGHT, e.g. 1280x720\n");
        return ember::kExitBadInput;
    }
    if (!o.headless) return ember::RunWindowed(o);
    return ember::RunHeadless(o);
}
