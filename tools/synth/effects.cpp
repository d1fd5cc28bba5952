#include "effects.h"

#include <algorithm>

namespace synth {
namespace {

// One crackle pop: a few milliseconds of bright noise ringing a small resonance.
void AddPop(Buffer& out, Rng& rng, long at, double amplitude) {
    const double length = rng.Range(0.002, 0.012);
    const double decay = length * 0.3;
    Biquad shape;
    shape.BandPass(rng.Range(1800, 5200), rng.Range(1.2, 3.0));
    Resonator snap(rng.Range(900, 3200), rng.Range(0.002, 0.006));
    const int n = Samples(length);
    for (int i = 0; i < n && at + i < static_cast<long>(out.size()); ++i) {
        double t = double(i) / kRate;
        double env = std::exp(-t / decay);
        double x = rng.Noise() * env;
        double y = shape.Process(x) * 1.6 + snap.Process(i == 0 ? 1.0 : 0.0) * 0.35;
        out[at + i] += static_cast<float>(y * amplitude);
    }
}

}  // namespace

Buffer MakeFire(uint64_t seed, double seconds) {
    Rng rng(seed);
    const int n = Samples(seconds);
    Buffer out(n, 0.0f);

    // The whoosh: noise through a band that opens as the flame takes and closes as it settles.
    const double attack = rng.Range(0.18, 0.32);
    const double peakHz = rng.Range(900, 1400);
    Biquad band, body, air;
    air.LowPass(4200, 0.7);
    double brown = 0;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double rise = SmoothStep(t / attack);
        double fall = std::exp(-std::max(0.0, t - attack) / (seconds * 0.38));
        double env = rise * fall;
        if (i % 32 == 0) {
            band.BandPass(250 + (peakHz - 250) * rise * (0.35 + 0.65 * fall), 0.8);
            body.LowPass(260 + 200 * env, 0.7);
        }
        double white = rng.Noise();
        brown = brown * 0.985 + white * 0.06;  // slow rumble of the flame body
        // A lazy flutter, as flames lick.
        double flutter = 0.8 + 0.2 * std::sin(2 * kPi * (5.5 + 1.5 * std::sin(t * 1.7)) * t);
        double y = band.Process(white) * 0.55 + body.Process(brown) * 1.4;
        out[i] = static_cast<float>(air.Process(y) * env * flutter);
    }

    // The crackle: pops at random, thickest just after the flame takes, a few loud ones.
    const double busiest = rng.Range(22, 38);  // pops per second at the peak
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double density = busiest * SmoothStep(t / (attack * 1.3)) *
                         std::exp(-std::max(0.0, t - attack) / (seconds * 0.45));
        if (rng.Uniform() < density / kRate) {
            double loud = rng.Uniform();
            double amplitude = 0.08 + 0.9 * loud * loud * loud;
            AddPop(out, rng, i, amplitude);
        }
    }

    Biquad dc;
    dc.HighPass(40, 0.7);
    for (float& s : out) s = static_cast<float>(dc.Process(s));
    FinishOneShot(out, 0.004, 0.12);
    return out;
}

Buffer MakeSlide(uint64_t seed, double seconds) {
    Rng rng(seed);
    const int n = Samples(seconds);
    Buffer out(n, 0.0f);

    Biquad low, high, tone;
    low.BandPass(rng.Range(420, 620), 2.2);
    high.BandPass(rng.Range(1100, 1600), 1.6);
    tone.LowPass(3800, 0.7);
    // The wooden body of the piece rings faintly under the scrape.
    Resonator bodyA(rng.Range(170, 240), 0.035), bodyB(rng.Range(560, 760), 0.02);

    const double stickRate = rng.Range(38, 60);  // stick-slip events per second at full speed
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kRate, u = t / seconds;
        // The piece is shoved, glides, and slows to a stop.
        double speed = SmoothStep(u / 0.12) * (1 - SmoothStep((u - 0.55) / 0.45));
        double env = SmoothStep(u / 0.05) * (0.35 + 0.65 * speed);
        phase += stickRate * (0.45 + 0.55 * speed) * (1 + 0.25 * rng.Noise()) / kRate;
        if (phase >= 1) phase -= 1;
        // Each stick-slip cycle: a catch (sharp rise) and a release that fades.
        double grip = std::exp(-phase * 5.0);
        double friction = 0.3 + 0.7 * grip;
        double x = rng.Noise() * friction;
        double scrape = low.Process(x) * 0.9 + high.Process(x) * 0.45;
        double body = bodyA.Process(x * grip) * 0.03 + bodyB.Process(x * grip) * 0.015;
        out[i] = static_cast<float>(tone.Process(scrape + body) * env);
    }

    Biquad dc;
    dc.HighPass(60, 0.7);
    for (float& s : out) s = static_cast<float>(dc.Process(s));
    FinishOneShot(out, 0.003, 0.04);
    return out;
}

namespace {

// A bell-like tone: a few partials, the higher ones a little out of tune and quicker to die.
void AddBell(Buffer& out, long at, double hz, double amplitude, double ring) {
    struct Partial {
        double ratio, level, decay;
    };
    const Partial partials[] = {
        {1.0, 1.0, 1.0}, {2.0, 0.45, 0.6}, {3.01, 0.18, 0.4}, {4.16, 0.12, 0.28}, {5.43, 0.07, 0.2},
    };
    const int n = Samples(ring * 1.4);
    for (int i = 0; i < n && at + i < static_cast<long>(out.size()); ++i) {
        double t = double(i) / kRate;
        double attack = SmoothStep(t / 0.004);
        double s = 0;
        for (const Partial& p : partials) {
            double f = hz * p.ratio;
            if (f > kRate * 0.45) continue;
            s += p.level * std::exp(-t / (ring * p.decay * 0.5)) * std::sin(2 * kPi * f * t);
        }
        double tail = 1 - SmoothStep((double(i) / n - 0.5) * 2);  // no step where it stops
        out[at + i] += static_cast<float>(s * attack * tail * amplitude);
    }
}

}  // namespace

Buffer MakeCompleteChime() {
    const double seconds = 3.0;
    Buffer out(Samples(seconds), 0.0f);
    // C major, rising: C5 E5 G5 C6, then the chord with E6 on top.
    const double notes[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k)
        AddBell(out, Samples(0.13 * k), MidiToHz(notes[k]), 0.55, 1.4);
    const double chord[] = {72, 76, 79, 84, 88};
    for (double note : chord) AddBell(out, Samples(0.62), MidiToHz(note), 0.3, 2.0);

    Reverb room(1.4);
    room.Process(out, 0.22, false);
    FinishOneShot(out, 0.001, 0.5);
    return out;
}

Buffer MakeMenuClick() {
    Rng rng(7);
    Buffer out(Samples(0.05), 0.0f);
    Biquad tick;
    tick.BandPass(2600, 1.5);
    Resonator knock(1150, 0.006), body(420, 0.012);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate;
        double impulse = i == 0 ? 1.0 : 0.0;
        double noise = rng.Noise() * std::exp(-t / 0.0015);
        double y = tick.Process(noise) * 0.5 + knock.Process(impulse) * 0.8 +
                   body.Process(impulse) * 0.5;
        out[i] = static_cast<float>(y);
    }
    FinishOneShot(out, 0.0005, 0.015);
    return out;
}

Buffer MakeBump() {
    Rng rng(17);
    Buffer out(Samples(0.16), 0.0f);
    Biquad thud, muffle;
    thud.BandPass(320, 1.2);
    muffle.LowPass(900, 0.7);
    Resonator low(130, 0.035), body(260, 0.02);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate;
        double impulse = i == 0 ? 1.0 : 0.0;
        double noise = rng.Noise() * std::exp(-t / 0.006);
        double y = thud.Process(noise) * 0.6 + low.Process(impulse) * 0.9 + body.Process(impulse) * 0.4;
        out[i] = static_cast<float>(muffle.Process(y));
    }
    FinishOneShot(out, 0.0005, 0.05);
    return out;
}

Buffer MakeLoss() {
    Rng rng(23);
    const double seconds = 2.2;
    Buffer out(Samples(seconds), 0.0f);
    // The fizzle: noise through a band that sinks from 2.4 kHz to 400 Hz as it dies.
    Biquad hiss;
    const int n = static_cast<int>(out.size());
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double f = 2400 * std::pow(400.0 / 2400.0, std::min(1.0, t / 1.1));
        if (i % 32 == 0) hiss.BandPass(f, 2.0);
        double env = SmoothStep(t / 0.03) * std::exp(-t / 0.45);
        out[i] += static_cast<float>(hiss.Process(rng.Noise()) * env * 0.5);
    }
    // Three falling notes, soft bells: G4, E4, C4 (minor third, then a sigh to the root).
    const double notes[] = {67, 64, 60};
    for (int k = 0; k < 3; ++k) AddBell(out, Samples(0.12 + 0.32 * k), MidiToHz(notes[k]), 0.5, 1.1);
    Reverb room(1.2);
    room.Process(out, 0.2, false);
    FinishOneShot(out, 0.001, 0.4);
    return out;
}

Buffer MakeFlaskBurst() {
    Rng rng(31);
    Buffer out(Samples(0.9), 0.0f);
    // The pop: a bright crack of high-passed noise.
    Biquad crack;
    crack.HighPass(2500, 0.8);
    for (int i = 0; i < Samples(0.03); ++i) {
        double t = double(i) / kRate;
        out[i] += static_cast<float>(crack.Process(rng.Noise()) * std::exp(-t / 0.006));
    }
    // Bubbles: short sine chirps that rise, scattered over the first half second.
    for (int k = 0; k < 14; ++k) {
        long at = Samples(rng.Range(0.01, 0.5));
        double f0 = rng.Range(500, 1400), rise = rng.Range(1.4, 2.2), len = rng.Range(0.02, 0.05);
        double phase = 0;
        for (int i = 0; i < Samples(len) && at + i < static_cast<long>(out.size()); ++i) {
            double t = double(i) / kRate, u = t / len;
            phase += 2 * kPi * f0 * (1 + (rise - 1) * u) / kRate;
            double env = std::sin(kPi * u);
            out[at + i] += static_cast<float>(std::sin(phase) * env * 0.35 * (1 - 0.5 * k / 14.0));
        }
    }
    // Tinkles of glass.
    for (int k = 0; k < 4; ++k)
        AddBell(out, Samples(0.03 + 0.09 * k), MidiToHz(rng.Range(88, 96)), 0.18, 0.35);
    FinishOneShot(out, 0.0005, 0.2);
    return out;
}

}  // namespace synth
