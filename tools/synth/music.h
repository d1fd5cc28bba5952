// The two music loops. Every note is written into the loop with wrap-around, and the reverb runs
// round the loop, so the last bar flows into the first without a seam.
#pragma once

#include "dsp.h"

namespace synth {

// Main menu: slow pads and a plucked tune over F - Dm - Bb - C - F - Am - Bb - C, then
// Bb - C - Am - Dm - Gm - C - F - C (about 56 s).
Buffer MakeMenuMusic();
// Levels and tutorial: a plucked arpeggio under a sparse tune over Am - F - C - G, then
// F - G - Em - Am - G (two bars a chord, about 53 s).
Buffer MakeLevelMusic();

}  // namespace synth
