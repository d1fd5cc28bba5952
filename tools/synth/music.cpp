/*
 * Holds two 16-bar scores as tables and renders them bar by bar into a loop sized to exactly those
 * bars. Each bar's start time is its index times four beats, and its pads, bass and plucked notes
 * are placed relative to that. The finished mix then goes through a shared last stage, which sets
 * the final peak, so the amplitudes here matter as a balance between voices.
 */
#include "music.h"

#include "instruments.h"

namespace synth {
namespace {

struct Note {
    double beat;    // from the start of its bar
    double note;    // MIDI number
    double length;  // beats
};

// One bar of four beats; tune beats count from zero, so 3.5 is the last half beat.
struct Bar {
    double pad[4];  // chord voicing, MIDI numbers (0: none)
    double bass;
    std::vector<Note> tune;
};

// Normalizing comes last because both the reverb and the DC removal change the peak. The reverb
// takes the whole loop at once, so all notes must be mixed in before this call.
Buffer Finish(Buffer loop) {
    Reverb room(2.2);
    room.Process(loop, 0.28, true);
    RemoveDc(loop);
    NormalizePeak(loop, -3);
    return loop;
}

}  // namespace

Buffer MakeMenuMusic() {
    // At 68 beats a minute a beat is about 0.88 s and a bar 3.53 s, so 16 bars give 56.5 s.
    const double beat = 60.0 / 68;
    const std::vector<Bar> bars = {
        {{53, 57, 60, 65}, 41, {{0, 72, 1.5}, {1.5, 69, 0.5}, {2, 72, 1}, {3, 77, 1}}},  // F
        {{50, 57, 62, 65}, 38, {{0, 76, 1}, {1, 74, 1}, {2, 69, 1.5}, {3.5, 65, 0.5}}},  // Dm
        {{50, 58, 62, 65}, 46, {{0, 74, 1}, {1, 77, 1}, {2, 74, 1}, {3, 72, 1}}},        // Bb
        {{52, 55, 60, 64}, 48, {{0, 76, 2}, {2, 79, 1}, {3, 76, 1}}},                    // C
        {{53, 57, 60, 65}, 41, {{0, 77, 1}, {1, 76, 0.5}, {1.5, 72, 0.5}, {2, 69, 1}, {3, 72, 1}}},
        {{52, 57, 60, 64}, 45, {{0, 76, 2}, {2, 72, 1}, {3, 76, 1}}},                    // Am
        {{50, 58, 62, 65}, 46, {{0, 77, 1}, {1, 74, 1}, {2, 70, 1}, {3, 74, 1}}},        // Bb
        {{52, 55, 60, 64}, 48, {{0, 76, 1}, {1, 74, 1}, {2, 72, 1.5}, {3.5, 67, 0.5}}},  // C
        // The second half wanders further before it comes home, so the loop lasts near a minute.
        {{50, 58, 62, 65}, 46, {{0, 77, 2}, {2, 74, 1}, {3, 72, 1}}},                    // Bb
        {{52, 55, 60, 64}, 48, {{0, 72, 1}, {1, 74, 1}, {2, 76, 2}}},                    // C
        {{52, 57, 60, 64}, 45, {{0, 76, 1.5}, {1.5, 74, 0.5}, {2, 72, 1}, {3, 69, 1}}},  // Am
        {{50, 57, 62, 65}, 38, {{0, 74, 2}, {2, 77, 1}, {3, 74, 1}}},                    // Dm
        {{50, 55, 58, 62}, 43, {{0, 74, 1}, {1, 70, 1}, {2, 67, 1}, {3, 70, 1}}},        // Gm
        {{52, 55, 60, 64}, 48, {{0, 72, 2}, {2, 76, 1}, {3, 79, 1}}},                    // C
        {{53, 57, 60, 65}, 41, {{0, 77, 3}}},                                            // F
        {{52, 55, 60, 64}, 48, {{0, 76, 1}, {1, 74, 1}, {2, 72, 1}, {3, 67, 1}}},        // C
    };
    const double barSeconds = 4 * beat;
    Buffer loop(Samples(barSeconds * bars.size()), 0.0f);
    // A fixed seed, shared by all pads in bar order, makes every run render the same loop.
    Rng rng(68);
    for (size_t b = 0; b < bars.size(); ++b) {
        double t0 = b * barSeconds;
        // Each pad is held for the full bar and fades during the next, while that bar's pads are
        // still rising, so the chords cross-fade.
        for (double p : bars[b].pad)
            if (p > 0) AddPad(loop, t0, barSeconds, p, 0.16, rng);
        AddBass(loop, t0, barSeconds * 0.9, bars[b].bass, 0.3);
        // In the second bar, a note on beat 2 starts at 3.53 + 1.76, about 5.29 s.
        for (const Note& n : bars[b].tune) AddPluck(loop, t0 + n.beat * beat, n.note, 0.34);
    }
    return Finish(std::move(loop));
}

Buffer MakeLevelMusic() {
    const double beat = 60.0 / 72;
    // Two bars on each chord; the arpeggio walks its four tones.
    struct Chord {
        double pad[3];
        double arp[4];
        double bass;
    };
    // The pads stay close together in pitch from chord to chord, while the arpeggio tones are
    // listed from low to high for the index pattern below.
    const Chord am{{57, 60, 64}, {57, 64, 69, 72}, 45};
    const Chord f{{53, 57, 60}, {57, 60, 65, 69}, 41};
    const Chord c{{55, 60, 64}, {55, 60, 64, 67}, 48};
    const Chord g{{55, 59, 62}, {55, 59, 62, 67}, 43};
    const Chord em{{55, 59, 64}, {52, 59, 64, 67}, 40};
    // Am - F - C - G twice over, then F - G - Em - Am and a turn back through F - G.
    const Chord* chords[16] = {&am, &am, &f, &f, &c, &c, &g, &g,
                               &f, &f, &g, &g, &em, &em, &am, &g};
    // Indexed by bar alongside chords, so the two must stay in step; changing the bar count also
    // means changing the buffer length and the loop limit. An empty entry leaves that bar to the
    // accompaniment.
    const std::vector<Note> tunes[16] = {
        {},
        {{2, 76, 1}, {3, 72, 1}},
        {{0, 72, 2}, {2, 69, 1}, {3, 72, 1}},
        {{0, 74, 1}, {1, 72, 1}, {2, 69, 2}},
        {{0, 76, 1.5}, {1.5, 74, 0.5}, {2, 72, 1}, {3, 67, 1}},
        {{0, 72, 3}},
        {{0, 74, 1}, {1, 71, 1}, {2, 67, 1}, {3, 71, 1}},
        {{0, 74, 2}, {2, 71, 2}},
        {{0, 69, 1}, {1, 72, 1}, {2, 77, 2}},
        {{0, 76, 1}, {1, 74, 1}, {2, 72, 2}},
        {{0, 74, 1.5}, {1.5, 71, 0.5}, {2, 67, 2}},
        {},
        {{0, 71, 1}, {1, 72, 1}, {2, 76, 2}},
        {{0, 79, 2}, {2, 76, 2}},
        {{0, 76, 1}, {1, 72, 1}, {2, 69, 2}},
        {{0, 71, 2}, {2, 74, 1}, {3, 71, 1}},
    };
    // Indexes into a chord's four arpeggio tones, one per half beat. For am it plays 57, 64, 69,
    // 72, 69, 64, 69, 64.
    const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    const double barSeconds = 4 * beat;
    Buffer loop(Samples(barSeconds * 16), 0.0f);
    Rng rng(72);
    for (int b = 0; b < 16; ++b) {
        const Chord& ch = *chords[b];
        double t0 = b * barSeconds;
        for (double p : ch.pad) AddPad(loop, t0, barSeconds, p, 0.15, rng);
        AddBass(loop, t0, beat * 1.8, ch.bass, 0.28);
        // A second, softer bass stroke on the third beat. Each stroke is held for 1.8 of its two
        // beats, so its release begins before the next one enters.
        AddBass(loop, t0 + 2 * beat, beat * 1.8, ch.bass, 0.22);
        for (int e = 0; e < 8; ++e) {
            double accent = e % 2 == 0 ? 1.0 : 0.75;
            AddPluck(loop, t0 + e * beat / 2, ch.arp[pattern[e]], 0.13 * accent);
        }
        // The tune is written an octave below where it sounds: 76 plays as 88. That lifts even its
        // lowest note, 67, to 79, clear of the arpeggio's top tone at 72.
        for (const Note& n : tunes[b]) AddPluck(loop, t0 + n.beat * beat, n.note + 12, 0.3);
    }
    return Finish(std::move(loop));
}

}  // namespace synth
