// An Ogg Vorbis decoder whose memory is all ours. The decoder is given one buffer to allocate
// from, so a stream it refuses half-way through its headers leaves nothing behind: left to
// malloc, it loses a table on some damaged set-up headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct stb_vorbis;

namespace ember {

class VorbisDecoder {
public:
    // Null when the bytes are not a stream the decoder takes; `error` then holds its code.
    // The bytes must outlive the decoder.
    static std::unique_ptr<VorbisDecoder> Open(const uint8_t* data, size_t size, int& error);
    ~VorbisDecoder();
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;

    stb_vorbis* Get() const { return decoder_; }

private:
    VorbisDecoder() = default;
    std::vector<char> arena_;
    stb_vorbis* decoder_ = nullptr;
};

}  // namespace ember
