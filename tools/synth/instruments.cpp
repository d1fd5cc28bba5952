/*
 * Builds each note as a sum of sine harmonics in its own scratch buffer, shapes it with an
 * envelope, then mixes it into the shared loop at its start time. The scratch buffer outlasts the
 * held note so that the fade can run out, and those tails overlap whatever is mixed in later.
 * Pitches are MIDI numbers and may be fractional.
 */
#include "instruments.h"

#include <algorithm>

namespace synth {

// Draws from rng once per harmonic and once per detuned layer. The harmonic count depends on
// pitch, so altering one note can change the random phases of pads rendered after it.
void AddPad(Buffer& loop, double start, double seconds, double note, double amplitude, Rng& rng) {
    const double hz = MidiToHz(note);
    // One cycle of a soft, reed-like tone: harmonics falling away steeply, none above 2.6 kHz.
    constexpr int kTable = 4096;
    std::vector<double> table(kTable, 0.0);
    // Note 65, about 349 Hz, keeps seven harmonics, the seventh near 2444 Hz; note 53 keeps all
    // twelve.
    for (int h = 1; h <= 12 && h * hz < 2600; ++h) {
        double level = 1.0 / std::pow(h, 1.8);
        double phase = rng.Range(0, 2 * kPi);
        for (int k = 0; k < kTable; ++k)
            table[k] += level * std::sin(2 * kPi * h * k / kTable + phase);
    }
    const double attack = 1.3, release = 2.2;
    // The release has a time constant of about 0.73 s, so these extra 5.5 s bring the level down
    // to roughly 0.0006 before the buffer ends.
    Buffer voice(Samples(seconds + release * 2.5), 0.0f);
    const double detune[3] = {-0.07, 0.0, 0.07};  // semitones: a slow chorus
    for (double d : detune) {
        double step = MidiToHz(note + d) / kRate * kTable;
        double phase = rng.Range(0, kTable);
        for (size_t i = 0; i < voice.size(); ++i) {
            int at = static_cast<int>(phase);
            double frac = phase - at;
            // Interpolates between neighbouring entries; the modulo joins the last entry to the
            // first.
            double s = table[at] + (table[(at + 1) % kTable] - table[at]) * frac;
            voice[i] += static_cast<float>(s / 3);
            phase += step;
            // One subtraction is enough while step is below kTable, that is, while the pitch is
            // below the sample rate.
            if (phase >= kTable) phase -= kTable;
        }
    }
    for (size_t i = 0; i < voice.size(); ++i) {
        double t = double(i) / kRate;
        double env = SmoothStep(t / attack);
        if (t > seconds) env *= std::exp(-(t - seconds) / (release / 3));
        // Using the note as a phase offset keeps the tones of a chord from swelling together.
        double breath = 1 + 0.07 * std::sin(2 * kPi * 0.23 * t + note);
        voice[i] *= static_cast<float>(env * breath);
    }
    MixInto(loop, voice, Samples(start), static_cast<float>(amplitude), true);
}

void AddPluck(Buffer& loop, double start, double note, double amplitude) {
    const double hz = MidiToHz(note);
    const double ring = 1.1 * std::pow(440.0 / hz, 0.3);  // lower strings ring longer
    Buffer voice(Samples(ring * 5), 0.0f);
    for (int h = 1; h <= 10; ++h) {
        double f = h * hz * std::sqrt(1 + 0.0003 * h * h);  // a string's slight stretch
        // Partials rise with h, so the first one too close to half the sample rate ends the loop.
        if (f > kRate * 0.42) break;
        double level = std::exp(-0.3 * (h - 1)) / h;
        double decay = ring / (1 + 0.6 * (h - 1));
        double w = 2 * kPi * f / kRate;
        for (size_t i = 0; i < voice.size(); ++i) {
            double t = double(i) / kRate;
            voice[i] += static_cast<float>(level * std::exp(-t / decay) * std::sin(w * i));
        }
    }
    for (size_t i = 0; i < voice.size(); ++i) {
        double t = double(i) / kRate;
        voice[i] *= static_cast<float>(SmoothStep(t / 0.004));
    }
    // Fade the very end so that the tail leaves no step.
    FadeEdges(voice, 0, 0.2);
    MixInto(loop, voice, Samples(start), static_cast<float>(amplitude), true);
}

void AddBass(Buffer& loop, double start, double seconds, double note, double amplitude) {
    const double hz = MidiToHz(note);
    const double release = 0.6;
    Buffer voice(Samples(seconds + release * 4), 0.0f);
    const double w = 2 * kPi * hz / kRate;
    for (size_t i = 0; i < voice.size(); ++i) {
        double t = double(i) / kRate;
        // Settles from the initial stroke towards 70% of full level while the note is held.
        double env = SmoothStep(t / 0.05) * (0.7 + 0.3 * std::exp(-t / 0.4));
        if (t > seconds) env *= std::exp(-(t - seconds) / (release / 3));
        double x = w * i;
        double s = std::sin(x) + 0.3 * std::sin(2 * x) + 0.12 * std::sin(3 * x);
        voice[i] = static_cast<float>(s * env);
    }
    MixInto(loop, voice, Samples(start), static_cast<float>(amplitude), true);
}

}  // namespace synth
