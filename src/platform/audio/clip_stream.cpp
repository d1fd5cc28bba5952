#include "platform/audio/clip_stream.h"

#include <algorithm>
#include <cmath>

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include "platform/audio/vorbis_decoder.h"

namespace ember {

namespace {
constexpr int kChunkFrames = 2048;     // decoded at a time
constexpr size_t kWindowFrames = 8192; // kept decoded, about a third of a second at 22 kHz
}  // namespace

StreamCursor::StreamCursor(std::shared_ptr<const ClipStream> stream, size_t frames)
    : stream_(std::move(stream)), frames_(frames) {
    const std::vector<uint8_t>& bytes = stream_->Bytes();
    int error = 0;
    decoder_ = VorbisDecoder::Open(bytes.data(), bytes.size(), error);
    if (decoder_) channels_ = std::clamp(stb_vorbis_get_info(decoder_->Get()).channels, 1, 2);
    ended_ = !decoder_;
}

StreamCursor::~StreamCursor() = default;

bool StreamCursor::DecodeMore() {
    if (ended_) return false;
    float block[kChunkFrames * 2];
    int got = stb_vorbis_get_samples_float_interleaved(decoder_->Get(), channels_, block, kChunkFrames * channels_);
    if (got <= 0) {
        ended_ = true;
        return false;
    }
    for (int i = 0; i < got; ++i) {
        float s = block[i * channels_];
        if (channels_ == 2) s = 0.5f * (s + block[i * 2 + 1]);
        // A damaged page decodes to anything: what is not a number plays as silence, what is
        // past full scale is clipped.
        window_.push_back(std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f);
    }
    decodedUpTo_ += static_cast<size_t>(got);
    if (window_.size() > kWindowFrames) {
        size_t drop = window_.size() - kWindowFrames;
        window_.erase(window_.begin(), window_.begin() + static_cast<std::ptrdiff_t>(drop));
        windowStart_ += drop;
    }
    return true;
}

void StreamCursor::Refill(size_t index) {
    // Playing on is the common case; anything else (a loop back to the start, a jump ahead while
    // nothing listened) seeks.
    bool ahead = index >= windowStart_ && index < decodedUpTo_ + kWindowFrames;
    if (!ahead) {
        if (!decoder_) return;
        window_.clear();
        ended_ = false;
        if (index == 0 ? !stb_vorbis_seek_start(decoder_->Get())
                       : !stb_vorbis_seek(decoder_->Get(), static_cast<unsigned>(index))) {
            ended_ = true;
            return;
        }
        windowStart_ = decodedUpTo_ = index;
    }
    while (index >= decodedUpTo_ && DecodeMore()) {
    }
}

float StreamCursor::At(size_t index) {
    if (index >= frames_) return 0.0f;
    if (index < windowStart_ || index >= windowStart_ + window_.size()) Refill(index);
    if (index < windowStart_ || index >= windowStart_ + window_.size()) return 0.0f;
    return window_[index - windowStart_];
}

}  // namespace ember
