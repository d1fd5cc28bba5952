/*
 * Turns RIFF/WAVE bytes into a mono float clip, and float samples back into a WAV image. ParseWav
 * walks the chunks first, noting the format and where the samples lie, and judges them only after
 * the walk, so the two chunks may come in either order. ReadWavFile and WriteWavFile add file
 * access around ParseWav and EncodeWav. The byte helpers spell out little-endian order, so the
 * result does not depend on the machine.
 */
#include "platform/audio/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/file_read.h"

namespace ember {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened before its shift: a top byte of 0x80 or more, shifted by 24 as a plain int,
// would reach the sign bit.
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

WavReadResult Fail(std::string message) { return {nullptr, std::move(message)}; }

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

WavReadResult ParseWav(const std::vector<uint8_t>& bytes, const std::string& clipName) {
    const size_t size = bytes.size();
    const uint8_t* data = bytes.data();
    if (size < 12 || std::string(data, data + 4) != "RIFF")
        return Fail("not a RIFF file");
    if (std::string(data + 8, data + 12) != "WAVE") return Fail("RIFF file is not WAVE audio");

    bool haveFormat = false;
    uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    const uint8_t* pcm = nullptr;
    size_t pcmBytes = 0;

    size_t at = 12;
    while (at + 8 <= size) {
        std::string tag(data + at, data + at + 4);
        size_t chunkSize = U32(data + at + 4);
        size_t body = at + 8;
        // The loop condition gives body <= size, so this subtraction cannot wrap; adding chunkSize
        // to body instead could, where size_t is 32 bits.
        if (chunkSize > size - body)
            return Fail("chunk '" + tag + "' runs past the end of the file (truncated?)");
        if (tag == "fmt ") {
            if (chunkSize < 16) return Fail("format chunk too short");
            format = U16(data + body);
            channels = U16(data + body + 2);
            rate = U32(data + body + 4);
            blockAlign = U16(data + body + 12);
            bits = U16(data + body + 14);
            // The first two bytes of the subformat, at 24 and 25, hold the real format code, hence
            // the minimum of 26.
            if (format == kFormatExtensible && chunkSize >= 26) format = U16(data + body + 24);
            haveFormat = true;
        } else if (tag == "data") {
            // Points into bytes, not at a copy; with several data chunks the last one counts.
            pcm = data + body;
            pcmBytes = chunkSize;
        }
        // A 5-byte chunk with its body at 20 puts the next header at 26.
        at = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    }

    if (!haveFormat) return Fail("no format chunk");
    if (format != kFormatPcm)
        return Fail("unsupported sample format " + std::to_string(format) + " (only PCM)");
    if (bits != 16)
        return Fail("unsupported " + std::to_string(bits) + "-bit samples (only 16-bit)");
    if (channels != 1 && channels != 2)
        return Fail("unsupported channel count " + std::to_string(channels) +
                    " (only mono or stereo)");
    if (rate < 1000 || rate > 192000)
        return Fail("implausible sample rate " + std::to_string(rate));
    // With channels already 1 or 2, this also rules out a zero blockAlign, the divisor below.
    if (blockAlign != channels * 2) return Fail("block size does not match 16-bit samples");
    if (!pcm) return Fail("no data chunk");
    if (pcmBytes < blockAlign) return Fail("no samples");

    auto clip = std::make_shared<AudioClip>();
    clip->name = clipName;
    clip->sampleRate = static_cast<int>(rate);
    // A trailing partial frame is dropped: 7 bytes of stereo make one frame.
    const size_t frames = pcmBytes / blockAlign;
    clip->samples.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        const uint8_t* f = pcm + i * blockAlign;
        float sum = 0;
        // Dividing by 32768 maps -32768 to -1 and 16384 to 0.5; the mean over the channels stays
        // in that range.
        for (int c = 0; c < channels; ++c)
            sum += static_cast<float>(static_cast<int16_t>(U16(f + 2 * c))) / 32768.0f;
        clip->samples[i] = sum / channels;
    }
    return {std::move(clip), ""};
}

WavReadResult ReadWavFile(const std::string& path, const std::string& clipName) {
    // One read of the whole file: the music loops are megabytes.
    std::string text;
    FileReadResult read = ReadWholeFile(path, kMaxSoundFileBytes, text);
    if (!read.Ok()) return Fail("cannot open " + path + ": " + read.reason);
    std::vector<uint8_t> bytes(text.begin(), text.end());
    WavReadResult r = ParseWav(bytes, clipName);
    if (!r.clip) r.error = path + ": " + r.error;
    return r;
}

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 100 samples give 200 data bytes, 236 here
    // and 244 in all.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, 1);  // mono
    Put32(out, static_cast<uint32_t>(sampleRate));
    Put32(out, static_cast<uint32_t>(sampleRate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : samples) {
        float c = std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 keeps +1 inside int16_t; 0.5 becomes 16383.5 and rounds to 16384, and
        // -1 becomes -32767.
        auto v = static_cast<int16_t>(std::lround(c * 32767.0f));
        Put16(out, static_cast<uint16_t>(v));
    }
    return out;
}

bool WriteWavFile(const std::string& path, const std::vector<float>& samples, int sampleRate) {
    std::vector<uint8_t> bytes = EncodeWav(samples, sampleRate);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace ember
