// Music decoded as it plays: the clip keeps its Ogg Vorbis bytes, and each voice that plays it
// holds a cursor with its own decoder and a few thousand decoded samples around where it plays.
// The mixer's pull decodes on demand (no thread: the browser build has none). Decoding a whole
// minute-long loop up front cost start-up a tenth of a second and 12 MB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ember {

class VorbisDecoder;

class ClipStream {
public:
    explicit ClipStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

class StreamCursor {
public:
    // `frames`: the clip's length in samples, as the stream claimed it.
    StreamCursor(std::shared_ptr<const ClipStream> stream, size_t frames);
    ~StreamCursor();
    StreamCursor(const StreamCursor&) = delete;
    StreamCursor& operator=(const StreamCursor&) = delete;

    // The mono sample at `index` (0 past what the stream holds, or where it is damaged).
    float At(size_t index);

private:
    void Refill(size_t index);
    bool DecodeMore();

    std::shared_ptr<const ClipStream> stream_;
    std::unique_ptr<VorbisDecoder> decoder_;  // null when the bytes are not a stream
    int channels_ = 1;
    size_t frames_ = 0;
    size_t decodedUpTo_ = 0;    // the decoder's position, in samples
    std::vector<float> window_;  // samples from windowStart_ on
    size_t windowStart_ = 0;
    bool ended_ = false;
};

}  // namespace ember
