/*
 * Checks the WAV reader and writer, and the library that loads clips by name from one folder. Most
 * reader cases start from an image built in memory, header field by header field, which is then
 * passed to ParseWav whole, cut short or patched at a known byte offset. The library test writes
 * real files into a temporary folder and asks for them by good and bad names.
 */
#include "platform/audio/wav.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/audio/clip_library.h"

using namespace ember;

namespace {

// A WAV image with the given format fields and `frames` frames of data.
std::vector<uint8_t> Image(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                           const std::vector<int16_t>& data) {
    std::vector<uint8_t> out;
    // Appends the bytes as they lie in memory, so the numbers come out little-endian, as WAV wants
    // them, on a little-endian machine.
    auto put = [&](const void* p, size_t n) {
        auto b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    auto u16 = [&](uint16_t v) { put(&v, 2); };
    auto u32 = [&](uint32_t v) { put(&v, 4); };
    put("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus 2 per sample.
    u32(36 + 2 * static_cast<uint32_t>(data.size()));
    put("WAVE", 4);
    put("fmt ", 4);
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    u32(rate * channels * bits / 8);
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(bits);
    put("data", 4);
    // Samples are written as 2 bytes whatever `bits` claims, so the chunk size stays true and a
    // case with 8 or 32 bits is wrong in its format alone.
    u32(2 * static_cast<uint32_t>(data.size()));
    for (int16_t s : data) put(&s, 2);
    return out;
}

}  // namespace

TEST(Wav, EncodedSamplesReadBack) {
    std::vector<float> samples = {0, 0.5f, -0.5f, 1, -1, 0.25f};
    WavReadResult r = ParseWav(EncodeWav(samples, 22050), "x");
    ASSERT_TRUE(r.clip) << r.error;
    EXPECT_EQ(r.clip->name, "x");
    EXPECT_EQ(r.clip->sampleRate, 22050);
    ASSERT_EQ(r.clip->samples.size(), samples.size());
    // One 16-bit step is about 1/32768, so the tolerance allows for rounding by just over one
    // step.
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_NEAR(r.clip->samples[i], samples[i], 1.0 / 32000) << i;
}

TEST(Wav, StereoFoldsToMonoAndUnknownChunksAreSkipped) {
    // Two frames of left and right: 16384 and 0 average to 8192, which is 0.25 of full scale; the
    // second pair averages to -0.5.
    auto bytes = Image(1, 2, 8000, 16, {16384, 0, -16384, -16384});
    // An odd-sized chunk before the data, padded to an even size.
    std::vector<uint8_t> extra = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Byte 36 is where the data chunk starts: 12 bytes of RIFF header, then 24 of format chunk.
    bytes.insert(bytes.begin() + 36, extra.begin(), extra.end());
    WavReadResult r = ParseWav(bytes, "s");
    ASSERT_TRUE(r.clip) << r.error;
    ASSERT_EQ(r.clip->samples.size(), 2u);
    EXPECT_NEAR(r.clip->samples[0], 0.25f, 1e-6);
    EXPECT_NEAR(r.clip->samples[1], -0.5f, 1e-6);
}

TEST(Wav, BadFilesSayWhatIsWrong) {
    auto good = Image(1, 1, 22050, 16, {1, 2, 3});
    auto truncated = good;
    // The data chunk still claims 6 bytes but only 3 are left.
    truncated.resize(truncated.size() - 3);
    auto noData = good;
    noData.resize(36);
    auto noFormat = good;
    // Byte 12 holds the format chunk's id; renamed, the chunk looks like an unknown one and no
    // format is found.
    std::copy_n("junk", 4, noFormat.begin() + 12);
    auto notWave = good;
    std::copy_n("AVI ", 4, notWave.begin() + 8);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    const Case cases[] = {
        {"empty", {}, "not a RIFF file"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF file"},
        {"not wave", notWave, "not WAVE"},
        {"no format", noFormat, "no format chunk"},
        {"float samples", Image(3, 1, 22050, 32, {0, 0}), "only PCM"},
        {"8-bit", Image(1, 1, 22050, 8, {0}), "only 16-bit"},
        {"surround", Image(1, 6, 22050, 16, {0, 0, 0, 0, 0, 0}), "channel count 6"},
        {"rate zero", Image(1, 1, 0, 16, {0}), "sample rate 0"},
        {"no data", noData, "no data chunk"},
        {"no samples", Image(1, 1, 22050, 16, {}), "no samples"},
        {"truncated", truncated, "truncated"},
    };
    for (const Case& c : cases) {
        WavReadResult r = ParseWav(c.bytes, "bad");
        EXPECT_FALSE(r.clip) << c.what;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
    }
}

TEST(ClipLibrary, RefusesNamesThatLeaveTheFolderAndReportsMissingFiles) {
    auto dir = std::filesystem::temp_directory_path() /
               ("emberpath_clip_library_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(WriteWavFile((dir / "beep.wav").string(), {0.1f, 0.2f}, 8000));
    std::filesystem::create_directories(dir / "sub");
    // This file exists, so "sub/x" below is refused for its name and not because nothing is there.
    ASSERT_TRUE(WriteWavFile((dir / "sub" / "x.wav").string(), {0.1f}, 8000));
    ClipLibrary lib(dir.string());

    std::string error;
    for (const char* name : {"", "../beep", "sub/x", "beep.wav", "/etc/passwd", "a b"}) {
        EXPECT_FALSE(lib.Get(name, error)) << name;
        EXPECT_NE(error.find("not a plain name"), std::string::npos) << error;
    }
    EXPECT_FALSE(lib.Get("missing", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;

    ClipPtr beep = lib.Get("beep", error);
    ASSERT_TRUE(beep) << error;
    EXPECT_EQ(beep->samples.size(), 2u);
    // Compares pointers: a second load would give an equal clip at another address.
    EXPECT_EQ(lib.Get("beep", error), beep) << "loaded once, then kept";
    std::filesystem::remove_all(dir);
}
