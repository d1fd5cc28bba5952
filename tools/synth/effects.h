// The game's sound effects, each made from a seed so that reruns give the same files.
#pragma once

#include <cstdint>

#include "dsp.h"

namespace synth {

// A burnable catching fire: a soft whoosh of filtered noise with crackle pops on top.
Buffer MakeFire(uint64_t seed, double seconds);
// A wooden piece sliding one tile: band-passed scrape noise with stick-slip friction.
Buffer MakeSlide(uint64_t seed, double seconds);
// The win: a rising major arpeggio of bell-like tones and a closing chord.
Buffer MakeCompleteChime();
// A soft wooden tick for menu buttons.
Buffer MakeMenuClick();
// A refused slide: a short, dull knock of wood against wood, low and muffled.
Buffer MakeBump();
// A lost run: the flame fizzling out (a hiss that sinks) under three falling soft notes.
Buffer MakeLoss();
// A flask bursting: a glassy pop, a splash of bubbles rising in pitch, a few bright tinkles.
Buffer MakeFlaskBurst();

}  // namespace synth
