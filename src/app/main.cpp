// emberpath: the game, in a window or headless (tests, tools, replays).
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/headless/headless_runner.h"
#include "frontend/session/run_options.h"
#include "platform/render_scale.h"
#if EMBERPATH_HAS_SDL
#include "frontend/sdl/windowed_runner.h"
#endif

namespace {

// Both numbers must be read and in range: 160 to 16384 wide and 120 to 16384 high, ends included,
// so 100x720 is refused for its width. w and h are filled during the read, so a refused text can
// leave them changed; main exits in that case.
bool ParseSize(const std::string& text, int& w, int& h) {
    return std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2 && w >= 160 && h >= 120 && w <= 16384 &&
           h <= 16384;
}

// CLI's own ranges let NaN through (every comparison with it is false).
CLI::Validator FiniteIn(double lo, double hi) {
    // CLI11 takes an empty string from a validator as acceptance and other text as the error to
    // show. lo and hi are captured by value because the lambda outlives this call.
    return CLI::Validator(
        [lo, hi](std::string& text) {
            char* end = nullptr;
            double d = std::strtod(text.c_str(), &end);
            // strtod leaves end at the first character it did not use, so "0.5s" stops at the s
            // and is refused. An empty text also leaves end on a terminator, hence its own test.
            // The range is written as a negated "inside" so that NaN, which fails both
            // comparisons, is refused.
            if (text.empty() || *end != '\0' || !(d >= lo && d <= hi))
                return "expected a number from " + CLI::detail::to_string(lo) + " to " +
                       CLI::detail::to_string(hi) + ", got \"" + text + "\"";
            return std::string();
        },
        "NUMBER");
}

const CLI::Validator kSeed(
    [](std::string& text) {
        bool digits = !text.empty() && text.size() <= 20 &&
                      text.find_first_not_of("0123456789") == std::string::npos;
        // The limit is the largest unsigned 64-bit number and has 20 digits. Digit strings of
        // equal length sort as their numbers do, so a plain text comparison settles the 20-digit
        // case without overflow: a final 6 instead of the 5 is refused. Shorter strings always
        // fit.
        if (digits && (text.size() < 20 || text <= "18446744073709551615")) return std::string();
        return "expected a whole number from 0 to 18446744073709551615, got \"" + text + "\"";
    },
    "SEED");

const CLI::Validator kNotEmpty(
    [](std::string& text) { return text.empty() ? std::string("expected a file name") : std::string(); },
    "PATH");

const CLI::Validator kScriptFile(
    [](std::string& text) {
        if (text.empty()) return std::string("expected a file name");
        return CLI::ExistingFile(text);
    },
    "FILE");

// "L,T,R,B" in pixels, each 0 or more.
bool ParseInsets(const std::string& text, ember::ViewInsets& out) {
    float l, t, r, b;
    char tail;
    // The extra %c catches anything after the fourth number: "0,88,0,60" converts 4 items and
    // passes, "0,88,0,60px" converts 5 and is refused.
    if (std::sscanf(text.c_str(), "%f,%f,%f,%f%c", &l, &t, &r, &b, &tail) != 4) return false;
    // Negated like the test in FiniteIn, so NaN is refused too.
    for (float v : {l, t, r, b})
        if (!(v >= 0 && v <= 16384)) return false;
    // The order changes here: the text gives left, top, right, bottom, but the struct is filled
    // left, right, top, bottom. "0,88,0,60" becomes {0, 0, 88, 60}.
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
    // Set before parsing, so that --content replaces it when given and it stands otherwise.
    o.contentDir = DefaultContentDir();
    CLI::App app{"Emberpath: slide the furniture, light the fire, lead the little flame home."};
    app.set_version_flag("--version", std::string("emberpath ") + EMBERPATH_VERSION);
    // Kept as text until parsing is done, then split by ParseSize; empty means the option was not
    // given, and o keeps its own width and height.
    std::string windowed;
    app.add_flag("--headless", o.headless, "Run without a window or sound (fixed frame time)");
    app.add_option("--scene", o.scene, "Start in this scene instead of MainMenu");
    // Taken as a list so that a second --room is answered in the game's words.
    std::vector<std::string> roomCodes;
    app.add_option("--room", roomCodes, "Open a room code, or a link holding #room=CODE (kept in My rooms)")
        ->check(CLI::Validator(
            [](std::string& text) { return text.empty() ? std::string("expected a room code or a link holding #room=CODE") : std::string(); },
            "CODE"));
    app.add_option("--prefs", o.prefsPath, "The preference file (default: the player's data folder)")
        ->check(kNotEmpty);
    app.add_option("--seed", o.seed, "Seed of the random numbers")->check(kSeed);
    app.add_option("--dt", o.dt, "Headless frame time in seconds")
        ->check(FiniteIn(0.0001, 1.0));
    app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::Range(0, 100000000));
    app.add_option("--seconds", o.seconds, "Stop after S seconds (of real time, so a paused game ends too)")
        ->check(FiniteIn(0.0, 1e7));
    app.add_option("--input", o.inputFile, "Play an input script (docs/input-script.md)")
        ->check(kScriptFile);
    app.add_option("--dump-state", o.dumpState, "Write the state at the end as JSON")
        ->check(kNotEmpty);
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame (window)")
        ->check(kNotEmpty);
    app.add_option("--record", o.record, "Record what the player does as an input script")
        ->check(kNotEmpty);
    app.add_option("--windowed", windowed,
                   "Window size, or the view's size in a headless run, e.g. 1280x720 or 540x1170");
    app.add_option("--pixel-ratio", o.pixelRatio,
                   "Pixels per CSS pixel of the view (default: the display's DPI / 96 in a window; "
                   "unknown headless, where a phone-shaped view reads as 390 CSS px across)")
        ->check(FiniteIn(0.25, 8.0));
    std::string safeArea;
    app.add_option("--safe-area", safeArea,
                   "Insets kept clear of buttons, in pixels: LEFT,TOP,RIGHT,BOTTOM (a notch, a home bar)");
    app.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
    app.add_option("--render-scale", o.renderScale,
                   "Resolution of the 3D picture (the UI stays sharp): auto (lowered while frames "
                   "miss their budget; full scale on a software renderer, where lowering saves no time), or 0.5..1 / 50%..100% "
                   "(default: the Settings page's choice, else auto)")
        ->check([](const std::string& v) {
            // Only whether the text parses matters here; the parsed choice is dropped.
            ember::RenderScaleChoice c;
            return ember::RenderScaleChoice::Parse(v, c) ? std::string() : "auto, or 0.5..1 / 50%..100%";
        });
    app.add_flag("--frame-stats", o.frameStats,
                 "Print the frame statistics at the end: frames, shadow-map passes, culled meshes, "
                 "the render scale and its changes (window)");
    app.add_option("--content", o.contentDir, "The content folder");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for --help and --version. exit prints the fitting text and returns 0
        // for those, which stays a success; its various error codes are all folded into
        // kExitBadInput.
        int code = app.exit(e);
        return code == 0 ? 0 : ember::kExitBadInput;
    }
    if (roomCodes.size() > 1) {
        std::fprintf(stderr, "error: --room opens one room; it was given %zu times\n", roomCodes.size());
        return ember::kExitBadInput;
    }
    // At most one code is left at this point, and without --room the field keeps its default.
    if (!roomCodes.empty()) o.room = roomCodes[0];
    if (!windowed.empty() && !ParseSize(windowed, o.width, o.height)) {
        std::fprintf(stderr, "error: --windowed takes WIDTHxHEIGHT, e.g. 1280x720\n");
        return ember::kExitBadInput;
    }
    if (!safeArea.empty() && !ParseInsets(safeArea, o.safeArea)) {
        std::fprintf(stderr, "error: --safe-area takes LEFT,TOP,RIGHT,BOTTOM in pixels, e.g. 0,88,0,60\n");
        return ember::kExitBadInput;
    }
#if EMBERPATH_HAS_SDL
    // With a window built in, only --headless gets past this line; without one, every run ends up
    // headless.
    if (!o.headless) return ember::RunWindowed(o);
#else
    if (!o.headless) std::fprintf(stderr, "This build has no window; running headless.\n");
#endif
    return ember::RunHeadless(o);
}
