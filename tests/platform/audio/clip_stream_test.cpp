// Music decoded as it plays: the library keeps a long clip encoded, and what the mixer plays from
// it is what the whole decode holds, sample for sample, through chunk boundaries, a jump ahead
// while nothing listened, and the loop's join.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/clip_library.h"
#include "platform/audio/mixer.h"
#include "platform/audio/ogg.h"

using namespace ember;

namespace {

const std::string kSounds = std::string(EMBERPATH_CONTENT_DIR) + "/sounds";

// Renders `frames` at the clip's own rate after skipping `skip` frames unheard.
std::vector<float> Play(ClipPtr clip, size_t skip, int frames) {
    Mixer mixer;
    Mixer::ChannelId id = mixer.CreateChannel();
    mixer.SetClip(id, clip);
    mixer.SetLoop(id, true);
    mixer.Play(id);
    for (size_t left = skip; left > 0;) {
        int step = static_cast<int>(std::min<size_t>(left, 1 << 20));
        mixer.Render(nullptr, step, clip->sampleRate);
        left -= static_cast<size_t>(step);
    }
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    for (int at = 0; at < frames; at += 1000)
        mixer.Render(out.data() + 2 * at, std::min(1000, frames - at), clip->sampleRate);
    return out;
}

}  // namespace

TEST(ClipStream, TheLibraryStreamsOnlyLongClips) {
    ClipLibrary lib(kSounds);
    std::string error;
    ClipPtr music = lib.Get("music_menu", error), click = lib.Get("menu_click", error);
    ASSERT_TRUE(music && click) << error;
    EXPECT_TRUE(music->stream);
    EXPECT_TRUE(music->samples.empty());
    EXPECT_NEAR(music->Length(), 56.5, 0.5);
    EXPECT_FALSE(click->stream);
    EXPECT_FALSE(click->samples.empty());
}

TEST(ClipStream, PlaysWhatTheWholeDecodeHolds) {
    std::string error;
    ClipPtr streamed = ClipLibrary(kSounds).Get("music_levels", error);
    WavReadResult whole = ReadOggVorbisFile(kSounds + "/music_levels.ogg", "music_levels");
    ASSERT_TRUE(streamed && whole.clip) << error << whole.error;
    ASSERT_EQ(streamed->FrameCount(), whole.clip->FrameCount());
    const size_t n = whole.clip->FrameCount();
    struct Case {
        const char* what;
        size_t skip;
        int frames;
    };
    const Case cases[] = {{"from the start, over several chunks", 0, 20000},
                          {"after a jump ahead", n / 2 + 123, 5000},
                          {"over the loop's join", n - 3000, 6000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> a = Play(streamed, c.skip, c.frames), b = Play(whole.clip, c.skip, c.frames);
        size_t differ = 0;
        for (size_t i = 0; i < a.size(); ++i) differ += std::fabs(a[i] - b[i]) > 1e-6f;
        EXPECT_EQ(differ, 0u);
    }
}
