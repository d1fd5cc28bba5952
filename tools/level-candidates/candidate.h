// One try of the generator: a template's random room, its start arrangement chosen by how
// interesting it is, then the filter: winnable, within the search budget, its mechanic needed,
// its flasks worth chasing. What passes becomes a candidate map with its measures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board_templates.h"
#include "level_map.h"
#include "state_graph.h"

namespace ember::candidates {

struct Limits {
    int64_t budget = 300'000;     // arrangements the game's search may explore
    double maxSeconds = 1.0;      // and the time it may take
    int startsToScore = 24;       // start arrangements measured in full per room
};

struct HeldStill {
    char letter = 0;
    bool winnable = false;
    int par = -1;
    bool delay = false;  // the burn delay taken away rather than the piece held
};

struct Candidate {
    LevelMap map;
    std::string templateName;
    uint64_t seed = 0;
    double score = 0;
    FewestMeasures fewest;
    int64_t explored = 0;    // by the game's search from the start
    int64_t reachable = 0;   // every arrangement the start can reach
    double seconds = 0;
    int pieces = 0;          // pieces the player may slide
    std::vector<HeldStill> held;
    std::string needs;       // legend letters, space-separated
    std::string origin;      // how to make it again
    // Par when only the pieces a tap through the level's camera reaches may slide (-1 not
    // solvable so, -2 not measured).
    int tapPar = -2;
};

// Measures a map as written from its own start: par, flasks, explored, the fewest-slide solutions,
// and each of `mechanic`'s letters held still. False with the reason when it cannot be measured
// (unwinnable, over budget, the generator and the game's search disagreeing).
bool MeasureMap(const LevelMap& map, const std::vector<char>& mechanic, const Limits& limits, Candidate& c,
                std::string& why);

std::optional<Candidate> TryRoom(const BoardTemplate& t, uint64_t seed, const Limits& limits,
                                 std::string* rejected = nullptr);

// How alike two rooms are (0..1): the share of their cells that hold the same kind of thing,
// best over the room's mirror images.
double Similarity(const LevelMap& a, const LevelMap& b);

// The map with its measures in the comment at its top.
std::string CandidateText(const Candidate& c);

}  // namespace ember::candidates
