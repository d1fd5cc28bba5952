// progress-writer PREFS_FILE: a stand-in for a game that saves progress every frame, for the
// crash-safety test. It opens the preference file the way the game does, then each frame sets
// every key of the progress to the next generation number and lets the world's safe point save
// it, until it is killed. Before the first frame it prints "ready" on stdout.
//
// Every save holds kKeyCount integer keys "level N" and one string "last", all of the same
// generation, so a reader can tell a whole old file, a whole new one, and anything torn.
#include <cstdio>
#include <string>

#include "platform/prefs.h"
#include "platform/world.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: progress-writer PREFS_FILE\n");
        return 2;
    }
    constexpr int kKeyCount = 40;
    ember::World world("/nonexistent");
    world.Prefs().Open(argv[1], world.Log());
    if (!world.Log().Lines().empty()) return 1;  // a damaged file: the test has failed already
    int32_t generation = world.Prefs().GetInt("generation");
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        ++generation;
        auto& prefs = world.Prefs();
        prefs.SetInt("generation", generation);
        for (int k = 0; k < kKeyCount; ++k) prefs.SetInt("level " + std::to_string(k), generation);
        prefs.SetString("last", "generation " + std::to_string(generation));
        world.Step(1.0f / 60.0f);  // the safe point writes the file
    }
}
