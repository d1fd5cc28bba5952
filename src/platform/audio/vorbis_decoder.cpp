#include "platform/audio/vorbis_decoder.h"

#include <climits>

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace ember {

namespace {
// The game's clips need well under the first size; a stream asking for more than the last is
// refused as out of memory.
constexpr size_t kFirstArenaBytes = 256 * 1024;
constexpr size_t kLastArenaBytes = 16 * 1024 * 1024;
}  // namespace

std::unique_ptr<VorbisDecoder> VorbisDecoder::Open(const uint8_t* data, size_t size, int& error) {
    error = VORBIS__no_error;
    if (size > static_cast<size_t>(INT_MAX)) {
        error = VORBIS_unexpected_eof;
        return nullptr;
    }
    std::unique_ptr<VorbisDecoder> d(new VorbisDecoder());
    for (size_t bytes = kFirstArenaBytes; bytes <= kLastArenaBytes; bytes *= 2) {
        d->arena_.assign(bytes, 0);
        stb_vorbis_alloc alloc{d->arena_.data(), static_cast<int>(bytes)};
        d->decoder_ = stb_vorbis_open_memory(data, static_cast<int>(size), &error, &alloc);
        if (d->decoder_) return d;
        if (error != VORBIS_outofmem) break;
    }
    return nullptr;
}

VorbisDecoder::~VorbisDecoder() {
    if (decoder_) stb_vorbis_close(decoder_);
}

}  // namespace ember
