// The committed sounds: every clip the sound manager's template names exists, reads, and has
// sane levels; the music loops join without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/clip_library.h"
#include "platform/audio/ogg.h"

using namespace ember;

namespace {

struct Levels {
    float peak = 0;
    double mean = 0;
};

Levels Measure(const AudioClip& c) {
    Levels l;
    for (float s : c.samples) {
        l.peak = std::max(l.peak, std::fabs(s));
        l.mean += s;
    }
    l.mean /= static_cast<double>(c.samples.size());
    return l;
}

// Every sample of the clip, also of the music the library streams.
ClipPtr Decoded(const char* name) {
    WavReadResult r = ReadOggVorbisFile(std::string(EMBERPATH_CONTENT_DIR) + "/sounds/" + name + ".ogg", name);
    EXPECT_TRUE(r.clip) << r.error;
    return r.clip;
}

}  // namespace

TEST(SoundContent, EveryClipReadsWithSaneLevels) {
    ClipLibrary lib(std::string(EMBERPATH_CONTENT_DIR) + "/sounds");
    const char* names[] = {"fire_1",  "fire_2",  "fire_3",         "slide_1",
                           "slide_2", "slide_3", "complete_chime", "menu_click",
                           "music_menu", "music_levels"};
    for (const char* name : names) {
        std::string error;
        ASSERT_TRUE(lib.Get(name, error)) << error;
        ClipPtr clip = Decoded(name);
        ASSERT_TRUE(clip);
        Levels l = Measure(*clip);
        double peakDb = 20 * std::log10(l.peak);
        EXPECT_LT(peakDb, -1.0) << name << " is too close to clipping";
        EXPECT_GT(peakDb, -6.0) << name << " is too quiet";
        EXPECT_LT(std::fabs(l.mean), 0.005) << name << " carries DC";
        EXPECT_NEAR(clip->samples.front(), 0.0f, name[0] == 'm' && name[1] == 'u' ? 1.0f : 0.01f)
            << name;
    }
}

TEST(SoundContent, MusicLoopsJoinWithoutASeam) {
    for (const char* name : {"music_menu", "music_levels"}) {
        ClipPtr clip = Decoded(name);
        ASSERT_TRUE(clip);
        // Long enough not to come round every half minute, short enough to stay a small file.
        EXPECT_GE(clip->Length(), 50.0) << name;
        EXPECT_LE(clip->Length(), 70.0) << name;
        // The step from the last sample to the first is no bigger than the music's usual steps.
        const auto& s = clip->samples;
        std::vector<float> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        float usual = steps[steps.size() * 99 / 100];
        EXPECT_LT(std::fabs(s.front() - s.back()), usual) << name;
    }
}
