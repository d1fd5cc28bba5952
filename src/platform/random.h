// Uniform random numbers, seedable so that replays and tests repeat exactly.
#pragma once

#include <cstdint>
#include <random>

namespace ember {

class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }
    // A float in the closed range [lo, hi].
    float Range(float lo, float hi) {
        if (hi < lo) std::swap(lo, hi);
        uint64_t v = engine_() >> 40;  // 24 bits
        return lo + (hi - lo) * (static_cast<float>(v) / static_cast<float>((1u << 24) - 1));
    }
    // An integer in the half-open range [lo, hi); lo when the range is empty.
    int Range(int lo, int hi) {
        if (hi <= lo) return lo;
        uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
        return lo + static_cast<int>(engine_() % span);
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace ember
