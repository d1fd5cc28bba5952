// Sound files: the WAV reader on any bytes. A clip it accepts must hold finite samples in -1..1.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/audio/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ember;
    WavReadResult r = ParseWav(std::vector<uint8_t>(data, data + size), "fuzz");
    if (!r.clip) return 0;
    for (float s : r.clip->samples)
        if (!std::isfinite(s) || s < -1.0f || s > 1.0f) std::abort();
    return 0;
}
