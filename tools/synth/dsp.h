// Small signal-processing pieces for making the game's sounds: noise, filters, a reverb, levels.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

constexpr int kRate = 22050;  // samples per second of every sound we write
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

inline int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
inline double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// A repeatable noise source; each sound takes its own seed.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    double Uniform() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }  // [0,1)
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    double Noise() { return 2.0 * Uniform() - 1.0; }  // white, -1..1

private:
    uint64_t state_;
};

// A two-pole filter of the usual cookbook shapes; coefficients may be changed while running.
class Biquad {
public:
    void LowPass(double hz, double q);
    void HighPass(double hz, double q);
    void BandPass(double hz, double q);  // 0 dB at the centre
    double Process(double x) {
        double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A damped sine resonator: rings at hz, dying away over decaySeconds (to 1/e); a unit impulse
// rings at unit level.
class Resonator {
public:
    Resonator(double hz, double decaySeconds);
    double Process(double x) {
        double y = x * gain_ + c1_ * y1_ - c2_ * y2_;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double c1_, c2_, gain_;
    double y1_ = 0, y2_ = 0;
};

// A small room: four combs into two allpasses. Process() runs in place; a looped buffer is run
// round twice so that its start carries the tail of its end.
class Reverb {
public:
    explicit Reverb(double roomSeconds = 1.6);
    void Process(Buffer& b, double wet, bool looped);

private:
    double Step(double x);
    struct Line {
        std::vector<double> data;
        size_t at = 0;
        double feedback = 0;
        double damp = 0;  // comb lowpass state
    };
    Line combs_[4];
    Line allpasses_[2];
};

// Adds `src` into `dst` starting at sample `at`; when wrap, what runs past the end comes in at
// the start (for loops).
void MixInto(Buffer& dst, const Buffer& src, long at, float gain, bool wrap);
void RemoveDc(Buffer& b);
// Scales to the given peak, in dB of full scale.
void NormalizePeak(Buffer& b, double peakDb);
// Short fades so that a one-shot starts and ends on silence.
void FadeEdges(Buffer& b, double inSeconds, double outSeconds);
double PeakDb(const Buffer& b);
// The last steps of every one-shot: mean removed, faded in and out, peak at -3 dBFS.
void FinishOneShot(Buffer& b, double fadeInSeconds, double fadeOutSeconds);

// Smooth envelope pieces.
inline double SmoothStep(double x) {
    x = x < 0 ? 0 : (x > 1 ? 1 : x);
    return x * x * (3 - 2 * x);
}

}  // namespace synth
