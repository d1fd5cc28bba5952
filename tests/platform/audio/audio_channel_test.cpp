/*
 * Checks that an audio behaviour on a node drives the world's mixer: settings given as component
 * fields arrive on the channel, and deactivating or destroying the node silences it and gives its
 * mixer channel back. Both tests build their own world and move time forward only through Step, so
 * what still plays follows from the steps taken.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_channel.h"
#include "platform/content.h"
#include "platform/node.h"
#include "platform/world.h"

using namespace ember;

TEST(AudioChannel, FileSettingsReachTheMixerAndPlayOnWake) {
    World world{EMBERPATH_CONTENT_DIR};
    NodeDesc desc;
    desc.name = "Click";
    desc.components.push_back({"AudioChannel",
                               {{"clip", Value("menu_click")},
                                {"volume", Value(0.5)},
                                {"pitch", Value(2.0)},
                                {"loop", Value(false)},
                                {"playOnWake", Value(true)}}});
    world.Content().AddTemplate("click_channel", desc);
    Template t;
    std::string error;
    ASSERT_TRUE(world.Content().GetTemplate("click_channel", t, error)) << error;
    Node* n = world.Instantiate(t);
    AudioChannel* ch = n->GetBehaviour<AudioChannel>();
    ASSERT_TRUE(ch);
    ASSERT_TRUE(ch->GetClip());
    EXPECT_EQ(ch->GetClip()->name, "menu_click");
    EXPECT_FLOAT_EQ(ch->GetVolume(), 0.5f);
    EXPECT_FLOAT_EQ(ch->GetPitch(), 2.0f);
    EXPECT_TRUE(ch->IsPlaying());
    // 50 ms at double speed: over within two frames.
    world.Step(1.0f / 60);
    EXPECT_TRUE(ch->IsPlaying());
    // The first step used 16.7 ms of the 25 ms the clip lasts at this pitch; the second reaches
    // 33.3 ms.
    world.Step(1.0f / 60);
    EXPECT_FALSE(ch->IsPlaying());
}

TEST(AudioChannel, DeactivatingSilencesAndDestroyingFreesTheChannel) {
    World world{EMBERPATH_CONTENT_DIR};
    Mixer& mixer = world.Audio();
    Node* n = world.CreateNode("Music");
    AudioChannel* ch = n->AddBehaviour<AudioChannel>();
    EXPECT_EQ(mixer.ChannelCount(), 1);
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 8000;
    // 800 samples at 8000 Hz last 0.1 s, so it takes the loop to carry playback through a
    // one-second step.
    clip->samples.assign(800, 0.1f);
    ch->SetClip(clip);
    ch->SetLoop(true);
    ch->Play();
    ch->PlayOneShot(clip);
    world.Step(1.0f);
    EXPECT_TRUE(ch->IsPlaying());
    n->SetActive(false);
    EXPECT_FALSE(ch->IsPlaying());
    n->SetActive(true);
    EXPECT_FALSE(ch->IsPlaying()) << "not playOnWake: stays silent";
    world.Destroy(n);
    // Destroy is put off until a step reaches its safe point, so the count is read after one.
    world.Step(1.0f / 60);
    EXPECT_EQ(mixer.ChannelCount(), 0);
}
