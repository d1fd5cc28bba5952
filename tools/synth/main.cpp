// synth: makes every sound of the game and writes them as 16-bit mono WAV files.
//   synth [--out DIR]     (DIR defaults to content/sounds of the source tree)
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "effects.h"
#include "music.h"
#include "platform/audio/wav.h"

using namespace synth;

int main(int argc, char** argv) {
    std::string out = std::string(EMBERPATH_CONTENT_DIR) + "/sounds";
    for (int i = 1; i < argc; ++i) {
        // A trailing --out with no directory after it fails this test and ends in the usage
        // message, with exit code 2. If the option is repeated, the last one wins.
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::fprintf(stderr, "usage: synth [--out DIR]\n");
            return 2;
        }
    }
    // Creates missing parent directories too, and accepts a directory that already exists.
    std::filesystem::create_directories(out);

    // Holding a callable rather than a finished buffer delays the synthesis until the loop below,
    // so one sound is in memory at a time. The name becomes the file name without its extension.
    struct Sound {
        const char* name;
        std::function<Buffer()> make;
    };
    const Sound sounds[] = {
        {"fire_1", [] { return MakeFire(101, 1.8); }},
        {"fire_2", [] { return MakeFire(202, 2.2); }},
        {"fire_3", [] { return MakeFire(303, 2.0); }},
        {"slide_1", [] { return MakeSlide(11, 0.25); }},
        {"slide_2", [] { return MakeSlide(22, 0.27); }},
        {"slide_3", [] { return MakeSlide(33, 0.23); }},
        {"complete_chime", MakeCompleteChime},
        {"menu_click", MakeMenuClick},
        {"bump", MakeBump},
        {"lose", MakeLoss},
        {"flask_burst", MakeFlaskBurst},
        {"music_menu", MakeMenuMusic},
        {"music_levels", MakeLevelMusic},
    };
    int failures = 0;
    for (const Sound& s : sounds) {
        Buffer b = s.make();
        std::string path = out + "/" + s.name + ".wav";
        // A failed write is counted and the remaining sounds are still made; the exit code then
        // becomes 1.
        if (!ember::WriteWavFile(path, b, kRate)) {
            std::fprintf(stderr, "synth: cannot write %s\n", path.c_str());
            ++failures;
            continue;
        }
        std::printf("%-16s %6.2f s  peak %5.1f dBFS\n", s.name, double(b.size()) / kRate,
                    PeakDb(b));
    }
    return failures ? 1 : 0;
}
