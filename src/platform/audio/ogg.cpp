/*
 * Turns an Ogg Vorbis image into a clip that holds either decoded mono samples or the encoded
 * bytes. ParseOggVorbis checks size, comment header, channels, sample rate and claimed length in
 * that order, and each failure returns no clip and a reason. Only then does it choose between
 * keeping the bytes for a StreamCursor and decoding everything in blocks. ReadOggVorbisFile puts a
 * size-limited file read in front and adds the path to errors.
 */
#include "platform/audio/ogg.h"

#include <algorithm>
#include <cmath>
#include <memory>

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include "platform/audio/clip_stream.h"
#include "platform/audio/ogg_headers.h"
#include "platform/audio/vorbis_decoder.h"
#include "platform/file_read.h"

namespace ember {
WavReadResult ParseOggVorbis(std::vector<uint8_t> bytes, const std::string& clipName, bool streamLong) {
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return {nullptr, "the file is too large"};
    // The decoder believes the comment header's lengths: they are checked against the data first.
    std::string header = CheckOggCommentHeader(bytes.data(), bytes.size());
    if (!header.empty()) return {nullptr, header};
    int error = 0;
    std::unique_ptr<VorbisDecoder> decoder = VorbisDecoder::Open(bytes.data(), bytes.size(), error);
    if (!decoder) return {nullptr, "not an Ogg Vorbis stream (error " + std::to_string(error) + ")"};
    stb_vorbis* vorbis = decoder->Get();
    stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    if (info.channels < 1 || info.channels > 2) return {nullptr, "only mono and stereo are read"};
    if (info.sample_rate < 1000 || info.sample_rate > 192000)
        return {nullptr, "sample rate " + std::to_string(info.sample_rate) + " is out of range"};
    // At 44100 Hz this is 26460000 frames. The claimed length is tested before it sizes the
    // reserve below.
    const double maxFrames = kMaxClipSeconds * info.sample_rate;
    unsigned claimed = stb_vorbis_stream_length_in_samples(vorbis);
    if (claimed > maxFrames) return {nullptr, "longer than " + std::to_string(int(kMaxClipSeconds)) + " s"};

    auto clip = std::make_shared<AudioClip>();
    clip->name = clipName;
    clip->sampleRate = static_cast<int>(info.sample_rate);
    // Strictly longer than the limit: at 44100 Hz, 441000 frames are still decoded here and 441001
    // are streamed.
    if (streamLong && claimed > kStreamClipSeconds * info.sample_rate) {
        // The decoder reads from bytes, so it must be gone before they are moved into the stream;
        // vorbis dangles from here on.
        decoder.reset();
        clip->streamFrames = claimed;
        clip->stream = std::make_shared<ClipStream>(std::move(bytes));
        return {clip, ""};
    }
    clip->samples.reserve(claimed);
    // The size counts floats, not frames: a block holds up to 4096 mono frames or 2048 stereo
    // ones.
    float block[4096];
    for (;;) {
        // Interleaved frames, folded to mono as they come.
        int frames = stb_vorbis_get_samples_float_interleaved(vorbis, info.channels, block,
                                                              4096);
        if (frames <= 0) break;
        for (int i = 0; i < frames; ++i) {
            float s = block[i * info.channels];
            if (info.channels == 2) s = 0.5f * (s + block[i * 2 + 1]);
            // A damaged stream decodes to anything: a sample that is not a number is refused,
            // one past full scale is clipped, as a sound card would.
            if (!std::isfinite(s)) return {nullptr, "the stream is damaged (a sample is not a number)"};
            clip->samples.push_back(std::clamp(s, -1.0f, 1.0f));
        }
        // The claimed length may be wrong, so the limit is applied again to what was really
        // decoded, after each block.
        if (clip->samples.size() > maxFrames)
            return {nullptr, "longer than " + std::to_string(int(kMaxClipSeconds)) + " s"};
    }
    if (clip->samples.empty()) return {nullptr, "no samples"};
    return {clip, ""};
}

WavReadResult ReadOggVorbisFile(const std::string& path, const std::string& clipName, bool streamLong) {
    std::string text;
    FileReadResult read = ReadWholeFile(path, kMaxSoundFileBytes, text);
    if (!read.Ok()) return {nullptr, "cannot open " + path + ": " + read.reason};
    WavReadResult r = ParseOggVorbis(std::vector<uint8_t>(text.begin(), text.end()), clipName, streamLong);
    // A successful result keeps its empty error; only failures get the path.
    if (!r.clip) r.error = path + ": " + r.error;
    return r;
}

}  // namespace ember
