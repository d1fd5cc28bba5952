// Mechanic templates: each lays out a random room around one idea (water in a cramped cellar, a
// plate beside a lane, ...) as a level map whose pieces stand anywhere; the generator then picks
// the start arrangement and judges the board.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level_map.h"

namespace ember::candidates {

// A small, portable random source: the same seed gives the same boards everywhere.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    uint64_t Next() {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }  // inclusive
    bool Chance(int percent) { return Below(100) < percent; }

private:
    uint64_t s_;
};

enum class FlaskRule { None, Optional, Race };

struct BoardTemplate {
    std::string name;  // folder name under the candidates folder
    int chapter = 1;
    std::string idea;  // a first sentence for the map's idea: field
    int minPar = 4, maxPar = 25;
    FlaskRule flasks = FlaskRule::None;
    // Lays out a random room; `mechanic` gets the letters of the pieces and gates the idea is
    // about (each must be needed). False when the room did not fit.
    bool (*build)(Rng& rng, LevelMap& map, std::vector<char>& mechanic) = nullptr;
};

const std::vector<BoardTemplate>& Templates();
const BoardTemplate* FindTemplate(const std::string& name);

}  // namespace ember::candidates
