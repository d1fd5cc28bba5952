// The voices of the music: a warm pad, a plucked string, a soft bass. Each renders one note into
// a loop buffer at a time in seconds, wrapping past the end.
#pragma once

#include "dsp.h"

namespace synth {

void AddPad(Buffer& loop, double start, double seconds, double note, double amplitude, Rng& rng);
void AddPluck(Buffer& loop, double start, double note, double amplitude);
void AddBass(Buffer& loop, double start, double seconds, double note, double amplitude);

}  // namespace synth
