#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/mixer.h"

using namespace ember;

namespace {

// A clip whose samples are a rising ramp 0, 1/n, 2/n ... at the given rate.
ClipPtr Ramp(int n, int rate = 1000, float scale = 0.5f) {
    auto c = std::make_shared<AudioClip>();
    c->name = "ramp";
    c->sampleRate = rate;
    for (int i = 0; i < n; ++i) c->samples.push_back(scale * i / n);
    return c;
}

ClipPtr Constant(int n, float value, int rate = 1000) {
    auto c = std::make_shared<AudioClip>();
    c->name = "constant";
    c->sampleRate = rate;
    c->samples.assign(n, value);
    return c;
}

std::vector<float> RenderFrames(Mixer& m, int frames, int rate) {
    std::vector<float> out(2 * frames, 99.0f);
    m.Render(out.data(), frames, rate);
    return out;
}

}  // namespace

TEST(Mixer, IsPlayingEndsAfterClipLengthOverPitch) {
    struct Case {
        float pitch;
        double seconds;  // how long the 1 s clip lasts at this pitch
    };
    for (Case c : {Case{1, 1.0}, Case{2, 0.5}, Case{0.5, 2.0}, Case{0.7f, 1 / 0.7}}) {
        SCOPED_TRACE(c.pitch);
        Mixer m;
        auto ch = m.CreateChannel();
        m.SetClip(ch, Ramp(1000));
        m.SetPitch(ch, c.pitch);
        EXPECT_FALSE(m.IsPlaying(ch));
        m.Play(ch);
        EXPECT_TRUE(m.IsPlaying(ch));
        // Advance in frames of 1/60 s, as the world does.
        double t = 0;
        while (t + 1.0 / 60 < c.seconds * 0.98) {
            m.Advance(1.0 / 60);
            t += 1.0 / 60;
        }
        EXPECT_TRUE(m.IsPlaying(ch));
        m.Advance(c.seconds * 0.04);
        EXPECT_FALSE(m.IsPlaying(ch));
    }
}

TEST(Mixer, HeadlessAndRenderedPlaybackEndTogether) {
    // Advance (headless) and Render in device-sized blocks keep the same clock.
    Mixer headless, device;
    auto a = headless.CreateChannel(), b = device.CreateChannel();
    for (auto [m, ch] : {std::pair{&headless, a}, std::pair{&device, b}}) {
        m->SetClip(ch, Ramp(4410, 22050));  // 0.2 s
        m->SetPitch(ch, 1.5f);
        m->Play(ch);
    }
    device.SetDeviceDriven(true);
    std::vector<float> block(2 * 512);
    double deviceTime = 0;
    while (device.IsPlaying(b)) {
        device.Render(block.data(), 512, 48000);
        deviceTime += 512.0 / 48000;
    }
    double headlessTime = 0;
    while (headless.IsPlaying(a)) {
        headless.Advance(1.0 / 60);
        headlessTime += 1.0 / 60;
    }
    const double expected = 0.2 / 1.5;
    EXPECT_NEAR(deviceTime, expected, 512.0 / 48000 + 1e-9);
    EXPECT_NEAR(headlessTime, expected, 1.0 / 60 + 1e-9);
}

TEST(Mixer, DeviceDrivenMixerIgnoresHeadlessAdvance) {
    Mixer m;
    auto ch = m.CreateChannel();
    m.SetClip(ch, Ramp(100));
    m.Play(ch);
    m.SetDeviceDriven(true);
    m.Advance(10);
    EXPECT_TRUE(m.IsPlaying(ch));
    m.Render(nullptr, 100, 1000);
    EXPECT_FALSE(m.IsPlaying(ch));
}

TEST(Mixer, RendersStereoWithPitchAndVolume) {
    Mixer m;
    auto ch = m.CreateChannel();
    m.SetClip(ch, Ramp(8, 1000, 0.8f));  // 0, .1, .2 ... .7
    m.SetVolume(ch, 0.5f);
    m.Play(ch);
    auto out = RenderFrames(m, 4, 1000);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(out[2 * i], 0.05f * i, 1e-6) << i;
        EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "left and right differ";
    }
    // Half speed: the next frames fall halfway between samples 4, 5, 6.
    m.SetPitch(ch, 0.5f);
    m.SetVolume(ch, 1);
    out = RenderFrames(m, 3, 1000);
    EXPECT_NEAR(out[0], 0.40f, 1e-6);
    EXPECT_NEAR(out[2], 0.45f, 1e-6);
    EXPECT_NEAR(out[4], 0.50f, 1e-6);
    // A clip at half the device's rate is stretched the same way.
    auto slow = m.CreateChannel();
    m.SetClip(slow, Ramp(8, 500, 0.8f));
    m.Play(slow);
    m.Stop(ch);
    m.Render(nullptr, 1000, 1000);  // past the cut-off of the first channel...
    m.Play(slow);                   // ...and the second starts over
    out = RenderFrames(m, 3, 1000);
    EXPECT_NEAR(out[2], 0.05f, 1e-6);
    EXPECT_NEAR(out[4], 0.10f, 1e-6);
}

TEST(Mixer, OneShotsLayerOnTopAndStopSilencesAll) {
    Mixer m;
    auto ch = m.CreateChannel();
    m.SetClip(ch, Constant(1000, 0.25f));
    m.SetLoop(ch, true);
    m.Play(ch);
    m.PlayOneShot(ch, Constant(10, 0.5f));
    m.PlayOneShot(ch, Constant(400, 0.125f));
    auto out = RenderFrames(m, 15, 1000);
    EXPECT_NEAR(out[0], 0.875f, 1e-6);   // all three
    EXPECT_NEAR(out[24], 0.375f, 1e-6);  // frame 12: the short one-shot is over

    // Play restarts the channel's clip (the old pass fades out quickly instead of clicking); the
    // one-shot still sounding goes on.
    m.Play(ch);
    out = RenderFrames(m, 1, 1000);
    EXPECT_GT(out[0], 0.375f);
    m.Render(nullptr, 200, 1000);
    out = RenderFrames(m, 1, 1000);
    EXPECT_NEAR(out[0], 0.375f, 1e-6);

    m.Stop(ch);
    EXPECT_FALSE(m.IsPlaying(ch));
    m.Render(nullptr, 1000, 1000);  // the cut-off ramps die out
    out = RenderFrames(m, 4, 1000);
    for (float s : out) EXPECT_EQ(s, 0.0f);
}

TEST(Mixer, OneShotAloneCountsAsPlaying) {
    Mixer m;
    auto ch = m.CreateChannel();
    m.PlayOneShot(ch, Ramp(500));
    EXPECT_TRUE(m.IsPlaying(ch));
    m.Advance(0.49);
    EXPECT_TRUE(m.IsPlaying(ch));
    m.Advance(0.02);
    EXPECT_FALSE(m.IsPlaying(ch));
    // Nothing to play: no clip, an empty clip, a destroyed channel.
    m.Play(ch);
    m.PlayOneShot(ch, nullptr);
    m.PlayOneShot(ch, Constant(0, 0));
    EXPECT_FALSE(m.IsPlaying(ch));
    m.DestroyChannel(ch);
    m.SetClip(ch, Ramp(10));
    m.Play(ch);
    EXPECT_FALSE(m.IsPlaying(ch));
    EXPECT_EQ(m.ChannelCount(), 0);
}

TEST(Mixer, LoopingClipWrapsAndKeepsPlaying) {
    Mixer m;
    auto ch = m.CreateChannel();
    m.SetClip(ch, Ramp(4, 1000, 0.4f));  // 0 .1 .2 .3
    m.SetLoop(ch, true);
    m.Play(ch);
    auto out = RenderFrames(m, 6, 1000);
    EXPECT_NEAR(out[8], 0.0f, 1e-6);  // frame 4 starts over
    EXPECT_NEAR(out[10], 0.1f, 1e-6);
    m.Advance(100);
    EXPECT_TRUE(m.IsPlaying(ch));
    // Turning looping off lets the current pass finish.
    m.SetLoop(ch, false);
    m.Advance(0.005);
    EXPECT_FALSE(m.IsPlaying(ch));
}

TEST(Mixer, ChangingTheClipStopsTheMainVoice) {
    Mixer m;
    auto ch = m.CreateChannel();
    auto a = Ramp(1000);
    m.SetClip(ch, a);
    m.Play(ch);
    m.SetClip(ch, a);  // the same clip: plays on
    EXPECT_TRUE(m.IsPlaying(ch));
    m.SetClip(ch, Ramp(1000));
    EXPECT_FALSE(m.IsPlaying(ch));
}

TEST(Mixer, LoudMixIsClampedAndBadSettingsAreTamed) {
    Mixer m;
    auto ch = m.CreateChannel();
    m.SetClip(ch, Constant(100, 0.9f));
    m.Play(ch);
    m.PlayOneShot(ch, Constant(100, 0.9f));
    auto out = RenderFrames(m, 2, 1000);
    EXPECT_EQ(out[0], 1.0f);

    m.SetVolume(ch, 7);
    EXPECT_EQ(m.GetVolume(ch), 1.0f);
    m.SetVolume(ch, -1);
    EXPECT_EQ(m.GetVolume(ch), 0.0f);
    m.SetPitch(ch, -3);
    EXPECT_EQ(m.GetPitch(ch), 0.0f);
    m.SetPitch(ch, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(m.GetPitch(ch), 1.0f);
}
