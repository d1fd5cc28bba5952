/*
 * Shapes and finishes sample buffers at the fixed rate kRate. The filters and the resonator only
 * work out coefficients here, while their per-sample step sits in the header. The reverb keeps its
 * delay lines between calls, so a tail left by one buffer sounds in the next one given to the same
 * object. The remaining functions change a buffer in place or measure it, and FinishOneShot chains
 * three of them in an order that matters.
 */
#include "dsp.h"

#include <algorithm>

namespace synth {

// Dividing by a0 up front spares Process that work for each sample. The filter's history is left
// untouched, so a sweep can call this while sound is running.
void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::LowPass(double hz, double q) {
    // The cutoff is held to 0.45 of the rate, 9922.5 Hz, below the 11025 Hz limit where sin(w)
    // reaches zero and the filter degenerates. q must be above zero.
    double w = 2 * kPi * std::min(hz, kRate * 0.45) / kRate, c = std::cos(w);
    double alpha = std::sin(w) / (2 * q);
    // At 0 Hz both coefficient sums equal 2 - 2c, so steady input passes at gain 1.
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::HighPass(double hz, double q) {
    double w = 2 * kPi * std::min(hz, kRate * 0.45) / kRate, c = std::cos(w);
    double alpha = std::sin(w) / (2 * q);
    // The numerator sums to zero, so a constant offset is removed entirely.
    Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::BandPass(double hz, double q) {
    double w = 2 * kPi * std::min(hz, kRate * 0.45) / kRate, c = std::cos(w);
    double alpha = std::sin(w) / (2 * q);
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

Resonator::Resonator(double hz, double decaySeconds) {
    // r is the decay per sample: after decaySeconds * kRate steps the product is exp(-1).
    // decaySeconds must not be zero.
    double r = std::exp(-1.0 / (decaySeconds * kRate));
    double w = 2 * kPi * hz / kRate;
    c1_ = 2 * r * std::cos(w);
    c2_ = r * r;
    gain_ = std::sin(w);  // a unit impulse rings at unit level
}

Reverb::Reverb(double roomSeconds) {
    // Mutually prime delays, in samples at kRate.
    const int combLengths[4] = {1117, 1277, 1423, 1559};
    const int allpassLengths[2] = {337, 113};
    for (int i = 0; i < 4; ++i) {
        combs_[i].data.assign(combLengths[i], 0.0);
        double delay = static_cast<double>(combLengths[i]) / kRate;
        // For 1117 samples and 1.6 s, the delay is 0.0507 s and the feedback about 0.80, or -1.9
        // dB per trip; some 31.6 trips add up to -60 dB.
        combs_[i].feedback = std::pow(10.0, -3.0 * delay / roomSeconds);  // -60 dB in roomSeconds
    }
    for (int i = 0; i < 2; ++i) {
        allpasses_[i].data.assign(allpassLengths[i], 0.0);
        allpasses_[i].feedback = 0.5;
    }
}

double Reverb::Step(double x) {
    double sum = 0;
    for (Line& c : combs_) {
        // The slot is read before it is overwritten, so it holds the value from exactly one line
        // length ago.
        double out = c.data[c.at];
        c.damp = out * 0.6 + c.damp * 0.4;  // darker with every round trip
        c.data[c.at] = x + c.damp * c.feedback;
        c.at = (c.at + 1) % c.data.size();
        sum += out;
    }
    double y = sum * 0.25;
    for (Line& a : allpasses_) {
        double delayed = a.data[a.at];
        double in = y + delayed * a.feedback;
        a.data[a.at] = in;
        a.at = (a.at + 1) % a.data.size();
        // Using the same factor with opposite signs here and in the line above makes this an
        // allpass: it smears echoes in time without colouring the spectrum.
        y = delayed - in * a.feedback;
    }
    return y;
}

void Reverb::Process(Buffer& b, double wet, bool looped) {
    if (looped)
        for (float s : b) Step(s);  // first round only fills the room
    for (float& s : b) s = static_cast<float>(s * (1 - wet) + Step(s) * wet);
}

void MixInto(Buffer& dst, const Buffer& src, long at, float gain, bool wrap) {
    const long n = static_cast<long>(dst.size());
    if (n == 0) return;
    for (size_t i = 0; i < src.size(); ++i) {
        long j = at + static_cast<long>(i);
        if (wrap) {
            j %= n;
            // In C++ the remainder keeps the sign of the dividend: with n = 10, -3 stays -3 and
            // becomes 7 here.
            if (j < 0) j += n;
        } else if (j < 0 || j >= n) {
            continue;
        }
        dst[j] += src[i] * gain;
    }
}

void RemoveDc(Buffer& b) {
    if (b.empty()) return;
    double sum = 0;
    for (float s : b) sum += s;
    float mean = static_cast<float>(sum / b.size());
    for (float& s : b) s -= mean;
}

double PeakDb(const Buffer& b) {
    float peak = 0;
    for (float s : b) peak = std::max(peak, std::fabs(s));
    // Silence has no finite level in dB, so -200 stands for it.
    return peak > 0 ? 20 * std::log10(peak) : -200;
}

void NormalizePeak(Buffer& b, double peakDb) {
    float peak = 0;
    for (float s : b) peak = std::max(peak, std::fabs(s));
    // A silent buffer stays as it is, which also avoids dividing by zero.
    if (peak <= 0) return;
    float gain = static_cast<float>(std::pow(10.0, peakDb / 20) / peak);
    for (float& s : b) s *= gain;
}

void FadeEdges(Buffer& b, double inSeconds, double outSeconds) {
    const size_t n = b.size();
    // Fades are capped at the buffer's length. In a short sound the two may overlap, and their
    // factors then multiply.
    size_t in = std::min(n, static_cast<size_t>(Samples(inSeconds)));
    size_t out = std::min(n, static_cast<size_t>(Samples(outSeconds)));
    for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(SmoothStep(double(i) / in));
    for (size_t i = 0; i < out; ++i) b[n - 1 - i] *= static_cast<float>(SmoothStep(double(i) / out));
}

void FinishOneShot(Buffer& b, double fadeInSeconds, double fadeOutSeconds) {
    // The mean goes first, since subtracting it later would lift the faded ends off zero. The peak
    // is set last because both earlier steps change it, and scaling keeps the silent ends silent.
    RemoveDc(b);
    FadeEdges(b, fadeInSeconds, fadeOutSeconds);
    NormalizePeak(b, -3);
}

}  // namespace synth
