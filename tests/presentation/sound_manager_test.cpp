/*
 * Drives a SoundManager through its play calls and judges it by the clip, pitch, volume and
 * playing state of the audio channels it was given. The fixture wires the manager up in code with
 * generated clips, while the template tests at the end build nodes from descriptions instead.
 * Sound time moves on when the world is stepped, so a test plays something, steps a number of
 * frames at 60 a second and looks again. The music switch is read from the world's preferences, so
 * tests that depend on it set the key before the call or step in question.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/audio_channel.h"
#include "platform/content.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/world.h"
#include "presentation/sound_manager.h"

using namespace ember;

namespace {

// The samples are a constant 0.1, since the tests look at a clip's length and identity, not its
// sound: 0.25 s gives 2000 samples at 8000 a second. Two calls give two distinct clips even under
// one name, because clips are compared by pointer.
ClipPtr Tone(const std::string& name, double seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = 8000;
    c->samples.assign(static_cast<size_t>(seconds * 8000), 0.1f);
    return c;
}

// A sound manager with its three channels, made in code, and short clips of known names.
class SoundManagerTest : public ::testing::Test {
protected:
    // The channels and clips are assigned after the manager is added but before any step, so they
    // are in place when its first frame starts the music.
    void SetUp() override {
        Node* n = world.CreateNode("Sound manager");
        fx = n->AddChild("Effects")->AddBehaviour<AudioChannel>();
        gui = n->AddChild("Interface")->AddBehaviour<AudioChannel>();
        music = n->AddChild("Music")->AddBehaviour<AudioChannel>();
        music->SetLoop(true);
        sm = n->AddBehaviour<SoundManager>();
        sm->EffectsSource = fx;
        sm->GUISource = gui;
        sm->MusicSource = music;
        sm->myDragSounds = {Tone("slide_a", 0.25), Tone("slide_b", 0.25)};
        sm->myFireSounds = {Tone("fire_a", 2), Tone("fire_b", 2), Tone("fire_c", 2)};
        sm->myBackgroundMusic = {Tone("menu", 30), Tone("levels", 30)};
        sm->myCompleteSound = Tone("complete", 3);
        sm->myUIClickSound = Tone("click", 0.05);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60);
    }
    // A null clip never counts as a match, so a channel with nothing on it fails the check.
    static bool IsOneOf(const ClipPtr& c, const std::vector<ClipPtr>& list) {
        return c && std::find(list.begin(), list.end(), c) != list.end();
    }

    // The world owns the nodes and their behaviours; the raw pointers below are good only while
    // those nodes live.
    World world{EMBERPATH_CONTENT_DIR};
    SoundManager* sm = nullptr;
    AudioChannel *fx = nullptr, *gui = nullptr, *music = nullptr;
};

}  // namespace

TEST_F(SoundManagerTest, DragPitchFollowsTheObjectSize) {
    using S = SoundManager::ObjectSize;
    struct Case {
        S size;
        float low, high;
    };
    // Small and medium have one fixed pitch, so low equals high; large may land anywhere from 0.7
    // to 1. The last row casts a bare number to the type and expects the medium pitch.
    const Case cases[] = {
        {S::small, 2.0f, 2.0f},
        {S::medium, 1.0f, 1.0f},
        {S::large, 0.7f, 1.0f},
        {static_cast<S>(7), 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        // Repeated because the clip, and for large the pitch, can differ from call to call.
        for (int round = 0; round < 8; ++round) {
            SCOPED_TRACE(static_cast<int>(c.size));
            // A slide is dropped while this channel plays, so without the stop later rounds would
            // read the pitch and clip of an earlier one.
            fx->Stop();
            sm->PlayDragSound(c.size);
            EXPECT_GE(fx->GetPitch(), c.low);
            EXPECT_LE(fx->GetPitch(), c.high);
            EXPECT_TRUE(fx->IsPlaying());
            EXPECT_TRUE(IsOneOf(fx->GetClip(), sm->myDragSounds));
        }
    }
    // The slide sound is a one-shot: at pitch 2 a 0.25 s clip is over in about 0.125 s.
    fx->Stop();
    sm->PlayDragSound(S::small);
    // Six frames are 0.1 s, just short of the 0.125 s end; three more make 0.15 s, just past it.
    Frames(6);
    EXPECT_TRUE(fx->IsPlaying());
    Frames(3);
    EXPECT_FALSE(fx->IsPlaying());
}

TEST_F(SoundManagerTest, NoSlideSoundWhileTheEffectsChannelPlays) {
    sm->RandomSoundEffect(sm->myFireSounds);
    ClipPtr fire = fx->GetClip();
    float firePitch = fx->GetPitch();
    ASSERT_TRUE(fx->IsPlaying());
    // Half a second into a 2 s clip, so the fire sound is still running when both slides are asked
    // for.
    Frames(30);
    sm->PlayDragSound(SoundManager::ObjectSize::small);
    sm->PlayDragSound(SoundManager::ObjectSize::large);
    EXPECT_EQ(fx->GetClip(), fire);
    // A slide that is turned down must leave the pitch alone too, or the running fire sound would
    // change its tone.
    EXPECT_EQ(fx->GetPitch(), firePitch);
    // Once the fire sound has died away, slides sound again.
    Frames(140);
    // 170 frames, about 2.83 s, have passed since the fire began; a 2 s clip is over by then at
    // any pitch above about 0.71.
    ASSERT_FALSE(fx->IsPlaying());
    sm->PlayDragSound(SoundManager::ObjectSize::small);
    EXPECT_TRUE(IsOneOf(fx->GetClip(), sm->myDragSounds));
    EXPECT_EQ(fx->GetPitch(), 2.0f);
}

TEST_F(SoundManagerTest, FireSoundsCutEachOtherOffAtARandomPitch) {
    for (int i = 0; i < 20; ++i) {
        sm->RandomSoundEffect(sm->myFireSounds);
        sm->RandomSoundEffect(sm->myFireSounds);  // the same frame: the second one is heard
        EXPECT_TRUE(IsOneOf(fx->GetClip(), sm->myFireSounds));
        // The limits are read from the manager, so the check follows its range if that is retuned.
        EXPECT_GE(fx->GetPitch(), sm->LowPitchRange);
        EXPECT_LE(fx->GetPitch(), sm->HighPitchRange);
        Frames(1);
    }
    // Two fires sixty frames apart: the second restarts, so it lasts its whole length from there.
    sm->RandomSoundEffect(sm->myFireSounds);
    Frames(60);
    sm->RandomSoundEffect(sm->myFireSounds);
    Frames(100);  // 1.67 s: the first would be over by now, the second is not
    EXPECT_TRUE(fx->IsPlaying());
}

TEST_F(SoundManagerTest, EmptyListsAndMissingClipsPlayNothing) {
    // An unusual pitch serves as a marker: if it is still there afterwards, the calls returned
    // before touching the channel.
    fx->SetPitch(1.23f);
    sm->RandomSoundEffect({});
    sm->myDragSounds.clear();
    sm->PlayDragSound(SoundManager::ObjectSize::small);
    sm->PlayDragSound();
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_EQ(fx->GetPitch(), 1.23f);

    sm->myCompleteSound = nullptr;
    sm->myUIClickSound = nullptr;
    sm->PlayCompleteSound();
    sm->PlayMenuClickSound();
    EXPECT_FALSE(gui->IsPlaying());

    // Without channels (their nodes gone) nothing breaks.
    world.Destroy(&fx->GetNode());
    world.Destroy(&gui->GetNode());
    // From here on fx and gui must not be used. The calls that follow have no expectations;
    // returning without a crash is the test.
    Frames(1);
    sm->myFireSounds = {Tone("f", 1)};
    sm->RandomSoundEffect(sm->myFireSounds);
    sm->myUIClickSound = Tone("c", 0.1);
    sm->PlayMenuClickSound();
}

TEST_F(SoundManagerTest, MusicPlaysOnlyWhenSwitchedOn) {
    // Something else on the music channel, to see whether it is touched.
    ClipPtr other = Tone("other", 30);
    // Clip, pitch and volume all differ from what a switch to new music sets, so any one of them
    // shows whether the channel was touched.
    auto reset = [&] {
        music->SetClip(other);
        music->SetPitch(1.5f);
        music->SetVolume(0.8f);
        music->Play();
    };
    struct Case {
        const char* what;
        int settingsMusic;  // -1: key absent
        int index;
        bool switches;
    };
    // An absent key counts as on, but a stored value must be exactly 1. The list holds two clips,
    // so index 2 is the first one past the end.
    const Case cases[] = {
        {"absent", -1, 1, true}, {"off", 0, 1, false},       {"odd value", 2, 1, false},
        {"on", 1, 1, true},       {"on, menu", 1, 0, true},   {"on, no such index", 1, 2, false},
        {"on, negative", 1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the key left by the case before, as the absent case needs.
        world.Prefs().DeleteAll();
        if (c.settingsMusic >= 0) world.Prefs().SetInt("SettingsMusic", c.settingsMusic);
        reset();
        sm->PlayBackgroundMusic(c.index);
        // Holds either way: the new music has started, or the other clip plays on undisturbed.
        EXPECT_TRUE(music->IsPlaying());
        if (c.switches) {
            EXPECT_EQ(music->GetClip(), sm->myBackgroundMusic[c.index]);
            EXPECT_EQ(music->GetPitch(), 1.0f);
            EXPECT_FLOAT_EQ(music->GetVolume(), 0.3f);
        } else {
            EXPECT_EQ(music->GetClip(), other);
            EXPECT_EQ(music->GetPitch(), 1.5f);
            EXPECT_FLOAT_EQ(music->GetVolume(), 0.8f);
        }
    }
    world.Prefs().SetInt("SettingsMusic", 1);
    // With the setting on and the list empty, even index 0 is out of range and the channel is left
    // alone.
    sm->myBackgroundMusic.clear();
    reset();
    sm->PlayBackgroundMusic(0);
    EXPECT_EQ(music->GetClip(), other);
}

TEST_F(SoundManagerTest, FirstFramePlaysTheMenuMusic) {
    world.Prefs().SetInt("SettingsMusic", 1);
    Frames(1);
    // No test code asked for music; the manager starts entry 0 by itself in the first step.
    EXPECT_EQ(music->GetClip(), sm->myBackgroundMusic[0]);
    EXPECT_TRUE(music->IsPlaying());
    Frames(60 * 40);  // longer than the clip: it loops
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(SoundManagerTest, WinAndClicksAreOneShotsOnTheInterfaceChannel) {
    sm->PlayMenuClickSound();
    sm->PlayCompleteSound();
    EXPECT_EQ(gui->GetClip(), sm->myCompleteSound);
    EXPECT_TRUE(gui->IsPlaying());
    sm->PlayMenuClickSound();  // layered on top, cuts nothing off
    // The 0.05 s click is long over after two seconds, so what still plays is the 3 s win sound;
    // after four seconds that has ended as well.
    Frames(60 * 2);
    EXPECT_TRUE(gui->IsPlaying());
    Frames(60 * 2);
    EXPECT_FALSE(gui->IsPlaying());
}

TEST_F(SoundManagerTest, ALaterCopyDestroysItselfAndTheFirstStays) {
    EXPECT_EQ(SoundManager::Of(world), sm);
    Node* copy = world.CreateNode("Second");
    SoundManager* second = copy->AddBehaviour<SoundManager>();
    // The reference turns false once the node is gone, which the raw pointer could not show.
    Ref<Node> copyRef(copy);
    EXPECT_EQ(SoundManager::Of(world), sm);
    Frames(1);
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(SoundManager::Of(world), sm);
    (void)second;
}

TEST(SoundManagerTemplate, BuildsWithItsChannelsAndClipsAndSurvivesSceneLoads) {
    World world{EMBERPATH_CONTENT_DIR};
    world.Prefs().SetInt("SettingsMusic", 1);
    Template t;
    std::string error;
    ASSERT_TRUE(world.Content().GetTemplate("sound_manager", t, error)) << error;
    Node* first = world.Instantiate(t);
    ASSERT_TRUE(first);
    SoundManager* sm = first->GetBehaviour<SoundManager>();
    ASSERT_TRUE(sm);
    EXPECT_EQ(SoundManager::Of(world), sm);
    ASSERT_TRUE(sm->EffectsSource && sm->GUISource && sm->MusicSource);
    // Slides are dropped while the effects channel plays, so sharing it with looping music would
    // silence them.
    EXPECT_NE(sm->EffectsSource.Get(), sm->MusicSource.Get());
    EXPECT_EQ(sm->myFireSounds.size(), 3u);
    EXPECT_EQ(sm->myDragSounds.size(), 3u);
    // Stops the test on a wrong size, because entry 0 is read further down.
    ASSERT_EQ(sm->myBackgroundMusic.size(), 2u);
    EXPECT_TRUE(sm->myCompleteSound && sm->myUIClickSound);
    for (const auto* list : {&sm->myFireSounds, &sm->myDragSounds, &sm->myBackgroundMusic})
        for (const ClipPtr& c : *list) EXPECT_TRUE(c);
    EXPECT_TRUE(sm->MusicSource->GetLoop());

    world.Step(1.0f / 60);
    EXPECT_EQ(sm->MusicSource->GetClip(), sm->myBackgroundMusic[0]);
    EXPECT_TRUE(sm->MusicSource->IsPlaying());

    // A second copy, as a second game manager makes one, discards itself.
    Ref<Node> second(world.Instantiate(t));
    world.Step(1.0f / 60);
    EXPECT_FALSE(second);
    EXPECT_EQ(SoundManager::Of(world), sm);

    // A scene load keeps the first, and its music plays on.
    ASSERT_TRUE(world.ActivateScene("Other", SceneDesc{}, error)) << error;
    world.Step(1.0f / 60);
    EXPECT_EQ(SoundManager::Of(world), sm);
    EXPECT_TRUE(sm->MusicSource->IsPlaying());
    // The build, the discarded copy and the scene load must all pass without a line in the log.
    EXPECT_TRUE(world.Log().Lines().empty());
}

TEST(SoundManagerTemplate, AClipNameThatIsNotASoundIsAnError) {
    World world{EMBERPATH_CONTENT_DIR};
    world.Log().SetQuiet(true);
    struct Case {
        const char* clip;
        const char* error;
    };
    // The first name is refused for its form, the second is well formed but has no file to open.
    for (Case c : {Case{"../scenes.list", "not a plain name"}, Case{"no_such_sound", "cannot open"}}) {
        NodeDesc desc;
        desc.name = "Bad";
        desc.components.push_back({"AudioChannel", {{"clip", Value(c.clip)}}});
        // Both rounds use one template name in the same world; the second expects its own error,
        // so the newer description must replace the older.
        world.Content().AddTemplate("bad_channel", desc);
        Template t;
        std::string error;
        // Fetching the template succeeds even with a bad clip name; the error comes when it is
        // built.
        ASSERT_TRUE(world.Content().GetTemplate("bad_channel", t, error)) << error;
        EXPECT_FALSE(world.Content().BuildTemplate(t, error)) << c.clip;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // The message must also name the component and the property, so that the faulty entry can
        // be found.
        EXPECT_NE(error.find("AudioChannel.clip"), std::string::npos) << error;
    }
}
