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

// "L,T,R,B" in pixels, each 0 or more.
bool ParseInsets(const std::string& text, ember::ViewInsets& out) {
    float l, t, r, b;
    char tail;
    if (std::sscanf(text.c_str(), "%f,%f,%f,%f%c", &l, &t, &r, &b, &tail) != 4) return false;
    for (float v : {l, t, r, b})
        if (!(v >= 0 && v <= 16384)) return false;
    out = {l, r, t, b};
    return true;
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
    app.add_option("--windowed", windowed,
                   "Window size, or the view's size in a headless run, e.g. 1280x720 or 540x1170");
    app.add_option("--pixel-ratio", o.pixelRatio,
                   "Pixels per CSS pixel of the view (default: the display's DPI / 96 in a window; "
                   "unknown headless, where a phone-shaped view reads as 390 CSS px across)")
        ->check(CLI::Range(0.25, 8.0));
    std::string safeArea;
    app.add_option("--safe-area", safeArea,
                   "Insets kept clear of buttons, in pixels: LEFT,TOP,RIGHT,BOTTOM (a notch, a home bar)");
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
    if (!safeArea.empty() && !ParseInsets(safeArea, o.safeArea)) {
        std::fprintf(stderr, "error: --safe-area takes LEFT,TOP,RIGHT,BOTTOM in pixels, e.g. 0,88,0,60\n");
        return ember::kExitBadInput;
    }
    if (!o.headless) return ember::RunWindowed(o);
    return ember::RunHeadless(o);
}
