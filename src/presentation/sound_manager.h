// The world's one sound player. It lives on a node that survives scene loads, is reached through
// `Of(world)`, and plays sounds by purpose on its three channels: effects (fire, slides),
// interface (the win, menu clicks) and music.
#pragma once

#include <cstdint>
#include <vector>

#include "board/game_sounds.h"
#include "platform/audio/audio_channel.h"
#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace ember {

class SoundManager : public GameSounds {
public:
    // Same numbers as a grid object's size.
    enum class ObjectSize : int32_t { small = 0, medium = 1, large = 2 };

    Ref<AudioChannel> EffectsSource;
    Ref<AudioChannel> GUISource;
    Ref<AudioChannel> MusicSource;
    std::vector<ClipPtr> myDragSounds;
    std::vector<ClipPtr> myBackgroundMusic;  // 0: main menu, 1: levels and tutorial
    std::vector<ClipPtr> myFireSounds;
    ClipPtr myCompleteSound;
    ClipPtr myUIClickSound;
    ClipPtr myBumpSound;   // a refused slide
    ClipPtr myLoseSound;   // a lost run, with the lose screen
    ClipPtr myBonusSound;  // a flask bursting
    float LowPitchRange = 0.95f;
    float HighPitchRange = 1.05f;

    // The world's sound manager (GameSounds::Of), or null where the scene has none.
    static SoundManager* Of(World& aWorld);

    void Play(const ClipPtr& clip);
    void PlayMusic(const ClipPtr& clip);
    void RandomSoundEffect(const std::vector<ClipPtr>& clips);
    void PlayDragSound(ObjectSize aSize);
    void PlayDragSound();
    void PlayBackgroundMusic(int aIndex);
    void PlayCompleteSound() override;
    void PlayMenuClickSound();
    void PlayBumpSound();
    void PlayLoseSound();
    void PlayBonusSound() override;
    void PlayFireSound() override { RandomSoundEffect(myFireSounds); }
    // The sound-effects setting: off silences the effects and interface channels (music has a
    // setting of its own); on brings back the volumes the template gave them.
    void SetSoundEffectsOn(bool aOn);

    void Wake() override;
    void FirstFrame() override;

    static void Describe(Kind<SoundManager>& k);

private:
    void PlayDragSoundAt(float pitch, int index);
    void PlayOneShot(const Ref<AudioChannel>& aChannel, const ClipPtr& aClip);

    float myEffectsVolume = 1;
    float myGUIVolume = 1;
};

}  // namespace ember
