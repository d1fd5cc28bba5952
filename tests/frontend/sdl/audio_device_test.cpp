#ifdef EMBERPATH_HAS_SDL
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "frontend/sdl/audio_device.h"
#include "platform/audio/mixer.h"

using namespace ember;

TEST(AudioDevice, DummyDeviceDrivesTheMixer) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer mixer;
    ASSERT_TRUE(StartAudioDevice(mixer));
    EXPECT_TRUE(mixer.IsDeviceDriven());
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 22050;
    clip->samples.assign(2205, 0.1f);  // 0.1 s
    auto ch = mixer.CreateChannel();
    mixer.SetClip(ch, clip);
    mixer.Play(ch);
    mixer.Advance(5);  // the world's clock no longer moves it
    EXPECT_TRUE(mixer.IsPlaying(ch));
    // The device's own callback plays it out (generous: a loaded machine may be slow).
    for (int i = 0; i < 500 && mixer.IsPlaying(ch); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(mixer.IsPlaying(ch));
    StopAudioDevice();
    EXPECT_FALSE(mixer.IsDeviceDriven());
}

TEST(AudioDevice, NoDeviceLeavesTheMixerToTheWorld) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Mixer mixer;
    EXPECT_FALSE(StartAudioDevice(mixer));
    EXPECT_FALSE(mixer.IsDeviceDriven());
    StopAudioDevice();  // harmless
}
#endif
