// artgen: paints the game's generated pictures into content/textures/ (or the folder given).
// Usage: artgen [OUTPUT_DIR]
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "art.h"

// The output folder must already exist, since nothing here creates it.
int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : std::string(EMBERPATH_CONTENT_DIR) + "/textures";
    // Each name becomes a file name and is paired with its painter, which does not run until the
    // loop calls it, so one canvas is held at a time. The loading pictures count from 1 in their
    // names but from 0 as variants.
    const std::vector<std::pair<const char*, std::function<artgen::Canvas()>>> pictures{
        {"flame_sheet", artgen::FlameSheet},   {"smoke_puff", artgen::SmokePuff},
        {"spark", artgen::Spark},              {"coal", artgen::Coal},
        {"bonus_flask_icon", artgen::FlaskIcon}, {"taken_mark", artgen::TakenMark},
        {"check_mark", artgen::CheckMark},     {"panel", artgen::Panel},
        {"button", artgen::Button},            {"toggle_box", artgen::ToggleBox},
        {"slider_knob", artgen::SliderKnob},   {"wood", artgen::WoodTexture},
        {"stone", artgen::StoneTexture},
        {"loading_1", [] { return artgen::LoadingArt(0); }},
        {"loading_2", [] { return artgen::LoadingArt(1); }},
        {"loading_3", [] { return artgen::LoadingArt(2); }},
    };
    // A failed write does not stop the rest: each failure is reported, and a single one is enough
    // to make the exit status 1.
    int failures = 0;
    for (const auto& [name, paint] : pictures) {
        std::string path = dir + "/" + name + ".png";
        if (!paint().WritePng(path)) {
            std::fprintf(stderr, "artgen: could not write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
