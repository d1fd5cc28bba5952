// An audio channel on a node: its own clip (with volume, pitch and looping) played from the start
// by Play, and one-shots layered on top. The sound itself lives in the world's mixer, so that
// "is playing" reads the same with and without a sound card. A disabled channel falls silent.
#pragma once

#include "platform/audio/clip_field.h"
#include "platform/audio/mixer.h"
#include "platform/behaviour.h"
#include "platform/registry.h"

namespace ember {

class AudioChannel : public Behaviour {
public:
    ~AudioChannel() override;

    void SetClip(ClipPtr clip);
    const ClipPtr& GetClip() const { return clip_; }
    void SetVolume(float volume);  // 0..1
    float GetVolume() const { return volume_; }
    void SetPitch(float pitch);  // playback speed: 2 is an octave up and twice as fast
    float GetPitch() const { return pitch_; }
    void SetLoop(bool loop);
    bool GetLoop() const { return loop_; }

    // Restarts the channel's clip, replacing whatever the channel's clip was playing.
    void Play();
    // Plays the clip once on top of whatever the channel plays, at the channel's pitch and volume.
    void PlayOneShot(const ClipPtr& clip, float volumeScale = 1.0f);
    // Silences the channel's clip and its one-shots.
    void Stop();
    // True while the channel's clip or any of its one-shots sounds.
    bool IsPlaying() const;

    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Kind<AudioChannel>& k);

private:
    // The mixer's channel, made when first needed once the node is in a world.
    Mixer::ChannelId Channel();

    ClipPtr clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool playOnWake_ = false;

    Mixer* mixer_ = nullptr;
    Mixer::ChannelId channel_ = 0;
};

}  // namespace ember
