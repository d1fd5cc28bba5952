// What the solver can tell about a level beyond its par, from a map of every arrangement the
// player can reach: how many win and how many can no longer be won, where each first slide
// leads, which pieces and gates the level cannot do without, how often a fewest-slide solution
// must take a piece up again, how many fewest-slide orders there are (a walk or an idea?) and
// the hardest start the board allows.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/board_model.h"
#include "solver/search.h"

namespace ember::solve {

enum class SlideLead { kTowards, kSideways, kAway, kDeadEnd };
const char* SlideLeadName(SlideLead lead);

struct FirstSlide {
    Slide slide;
    SlideLead lead = SlideLead::kDeadEnd;
    int toWin = -1;  // fewest slides to a win after it; -1 none
};

// The par with one piece (or gate) held still where the level opens it.
struct HeldStill {
    int object = -1;
    bool gate = false;
    int par = -1;  // -1: unwinnable
    bool bounded = false;  // no win found within the search's budget: "no win within N"
};

struct Measures {
    // Every reachable arrangement was mapped. Otherwise the map stopped at `mapped` and the
    // figures hold within it: counts are "at least", distances only as far as the map shows.
    bool complete = false;
    int64_t mapped = 0;
    int64_t winning = 0;
    int64_t deadEnds = 0;  // no win can be reached from them (gates can make slides one-way)
    int par = -1;          // fewest slides to a win; -1 none within the map
    std::vector<FirstSlide> firstSlides;
    std::vector<HeldStill> heldStill;  // every piece the player slides and every gate
    // Over the fewest-slide solutions: the fewest runs (unbroken turns of one piece) and the
    // fewest pieces taken up again (runs minus distinct pieces moved); -1 when not known.
    int fewestRuns = -1;
    int retakes = -1;
    double orders = 0;  // fewest-slide orders (counted in floating point; huge counts round)
    // The reachable arrangement farthest from any win: its distance and the arrangement.
    int hardest = -1;
    int hardestFromStart = -1;  // slides from the level's start to it
    Arrangement hardestArrangement;
    double seconds = 0;
};

// Arrangements mapped before the answers become bounded.
constexpr int64_t kDefaultMapLimit = 1'000'000;

// `limits` are the par's (which pieces a slide may take, the par search's own budget).
Measures Measure(const Board& board, const SearchLimits& limits = {},
                 int64_t mapLimit = kDefaultMapLimit);

// The par with `objects` all held still where the level opens them (gates too); -1 unwinnable,
// or no win within limits.maxArrangements when `bounded` is set.
int ParHeldStill(const Board& board, const std::vector<int>& objects, const SearchLimits& limits = {},
                 bool* bounded = nullptr);

}  // namespace ember::solve
