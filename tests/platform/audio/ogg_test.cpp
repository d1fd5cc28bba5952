// The Ogg Vorbis reader: a committed sound decodes to the length it had as WAV; damaged images are
// refused with a reason naming the file, never decoded into garbage or a crash.
#include "platform/audio/ogg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "support/files.h"

using namespace ember;

namespace {
std::vector<uint8_t> Committed(const std::string& name) {
    std::ifstream in(std::string(EMBERPATH_CONTENT_DIR) + "/sounds/" + name + ".ogg", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST(OggVorbis, CommittedSoundDecodesToMonoAtItsRate) {
    WavReadResult r = ParseOggVorbis(Committed("slide_1"), "slide_1");
    ASSERT_TRUE(r.clip) << r.error;
    EXPECT_EQ(r.clip->name, "slide_1");
    EXPECT_EQ(r.clip->sampleRate, 22050);
    EXPECT_NEAR(r.clip->Length(), 0.25, 0.05);
}

TEST(OggVorbis, DamagedImagesAreRefused) {
    std::vector<uint8_t> good = Committed("menu_click");
    ASSERT_GT(good.size(), 200u);
    std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 40);
    std::vector<uint8_t> garbled = good;
    for (size_t i = 0; i < 200; ++i) garbled[i] ^= 0x5A;
    const std::vector<uint8_t> cases[] = {{}, headerOnly, garbled, {'O', 'g', 'g', 'S'}};
    for (const auto& bytes : cases) {
        WavReadResult r = ParseOggVorbis(bytes, "x");
        EXPECT_FALSE(r.clip) << bytes.size();
        EXPECT_FALSE(r.error.empty());
    }
    std::string dir = testing_support::TempDir("ogg");
    WavReadResult missing = ReadOggVorbisFile(dir + "/none.ogg", "none");
    EXPECT_FALSE(missing.clip);
    EXPECT_NE(missing.error.find("none.ogg"), std::string::npos) << missing.error;
}

// A stream damaged in a way the decoder reads on through (one flipped bit that decoded to samples
// that were not numbers) is refused, or its samples are numbers within full scale; set-up headers
// the decoder gives up on half-way (a sparse code book cut short, one whose value count overflows)
// are refused and leave nothing allocated behind.
TEST(OggVorbis, DamagedStreamsGiveNoWildSamples) {
    for (const char* name : {"bit_flipped", "sparse_codebook_cut_short", "codebook_values_overflow"}) {
        SCOPED_TRACE(name);
        std::ifstream in(std::string(EMBERPATH_SOURCE_DIR) + "/tests/platform/audio/damaged/" + name + ".ogg",
                         std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(bytes.empty());
        WavReadResult r = ParseOggVorbis(bytes, name);
        if (!r.clip) {
            EXPECT_FALSE(r.error.empty());
            continue;
        }
        for (float s : r.clip->samples) ASSERT_TRUE(std::isfinite(s) && s >= -1.0f && s <= 1.0f) << s;
    }
}

// The comment header's lengths are checked before the decoder reads them: a file that claims a
// vendor string, a number of comments or a comment longer than the header is refused by name.
TEST(OggVorbis, CommentHeaderLengthsMustFitTheHeader) {
    std::vector<uint8_t> good = Committed("menu_click");
    // The comment packet starts on the second page: find "\x03vorbis".
    const uint8_t marker[] = {3, 'v', 'o', 'r', 'b', 'i', 's'};
    auto at = std::search(good.begin(), good.end(), std::begin(marker), std::end(marker));
    ASSERT_NE(at, good.end());
    const size_t vendorAt = static_cast<size_t>(at - good.begin()) + 7;
    uint32_t vendor = good[vendorAt] | good[vendorAt + 1] << 8;
    const size_t countAt = vendorAt + 4 + vendor;
    auto patched = [&](size_t where, uint32_t value) {
        std::vector<uint8_t> b = good;
        for (int i = 0; i < 4; ++i) b[where + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
        return b;
    };
    struct Case {
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {{patched(vendorAt, 0xFFFFFFFFu), "vendor length"},
                          {patched(vendorAt, 0x00100000u), "vendor length"},
                          {patched(countAt, 0x40000000u), "more comments"},
                          {std::vector<uint8_t>(good.begin(), at + 9), "cut short"}};
    for (const Case& c : cases) {
        WavReadResult r = ParseOggVorbis(c.bytes, "x");
        EXPECT_FALSE(r.clip);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }
    std::string dir = testing_support::TempDir("ogg-comment");
    std::string path = dir + "/crafted.ogg";
    {
        std::vector<uint8_t> b = patched(vendorAt, 0xFFFFFFFFu);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    WavReadResult r = ReadOggVorbisFile(path, "crafted");
    EXPECT_FALSE(r.clip);
    EXPECT_NE(r.error.find("crafted.ogg"), std::string::npos) << r.error;
}
