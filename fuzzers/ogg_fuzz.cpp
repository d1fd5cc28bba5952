// Sound files: the Ogg Vorbis reader on any bytes, decoded whole and, as music is, streamed. A
// clip it accepts must hold finite samples in -1..1.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/audio/clip_stream.h"
#include "platform/audio/ogg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ember;
    std::vector<uint8_t> bytes(data, data + size);
    WavReadResult r = ParseOggVorbis(bytes, "fuzz");
    if (!r.clip) return 0;
    for (float s : r.clip->samples)
        if (!std::isfinite(s) || s < -1.0f || s > 1.0f) std::abort();
    // The streamed path: any claimed length, read from the start, after a jump and back.
    {
        StreamCursor cursor(std::make_shared<ClipStream>(bytes), 1 << 16);
        for (size_t i : {size_t{0}, size_t{1}, size_t{5000}, size_t{40000}, size_t{3}}) {
            float s = cursor.At(i);
            if (!std::isfinite(s) || s < -1.0f || s > 1.0f) std::abort();
        }
    }
    return 0;
}
