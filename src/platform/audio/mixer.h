// The mixer: every audio channel of the game and the voices sounding on them. A channel plays its
// own clip on its main voice (Play restarts it) and any number of one-shots layered on top; the
// channel's pitch and volume apply to all of its voices while they sound.
//
// Playback advances only through Render. With a sound device, the device's callback calls Render
// from its own thread; headless, the world calls Advance once a frame with the frame's real time,
// which renders into nothing. Either way "is playing" follows the same clock of samples, so the
// game hears the same answers with and without a sound card. All operations are thread-safe.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/clip_stream.h"

namespace ember {

class Mixer {
public:
    using ChannelId = uint32_t;  // 0 is no channel
    static constexpr int kMaxOneShotsPerChannel = 16;
    static constexpr int kHeadlessRate = 48000;  // frames per second of Advance

    ChannelId CreateChannel();
    void DestroyChannel(ChannelId id);

    // The channel's own clip; a different clip stops the main voice (one-shots sound on).
    void SetClip(ChannelId id, ClipPtr clip);
    ClipPtr GetClip(ChannelId id) const;
    void SetVolume(ChannelId id, float volume);  // 0..1
    float GetVolume(ChannelId id) const;
    void SetPitch(ChannelId id, float pitch);  // playback speed, 0..16; 2 is an octave up
    float GetPitch(ChannelId id) const;
    void SetLoop(ChannelId id, bool loop);  // the main voice only
    bool GetLoop(ChannelId id) const;

    // Restarts the channel's clip from the start, replacing what the main voice played.
    void Play(ChannelId id);
    // Plays the clip once on top of whatever the channel plays.
    void PlayOneShot(ChannelId id, ClipPtr clip, float volumeScale = 1.0f);
    // Silences the main voice and every one-shot of the channel.
    void Stop(ChannelId id);
    // True while the main voice or any one-shot of the channel sounds.
    bool IsPlaying(ChannelId id) const;

    // Mixes all channels into `frames` interleaved stereo frames (left, right) at sampleRate,
    // overwriting `out`; a null `out` only advances playback.
    void Render(float* out, int frames, int sampleRate);
    // Advances playback by seconds of real time, unless a device drives the mixer.
    void Advance(double seconds);
    void SetDeviceDriven(bool driven);
    bool IsDeviceDriven() const;

    int ChannelCount() const;

private:
    struct Voice {
        ClipPtr clip;
        double position = 0;  // in samples of the clip
        float gain = 1;
        bool loop = false;
        int fadeLeft = 0;  // > 0: a cut-off voice ramping down to silence over these frames
        std::unique_ptr<StreamCursor> cursor;  // a streamed clip's decoder, made when it first sounds
    };
    struct Channel {
        ClipPtr clip;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool mainActive = false;
        Voice main;
        std::vector<Voice> oneShots;
        std::vector<Voice> fading;
    };

    Channel* Find(ChannelId id);
    const Channel* Find(ChannelId id) const;
    static void CutOff(Channel& c, Voice& v);
    // Mixes (or, with out null, skips) one voice; false once it has ended.
    static bool RenderVoice(Voice& v, const Channel& c, float* out, int frames, int sampleRate);

    mutable std::mutex mutex_;
    std::unordered_map<ChannelId, Channel> channels_;
    ChannelId nextId_ = 1;
    bool deviceDriven_ = false;
    double pendingSeconds_ = 0;  // headless time not yet worth a whole frame
};

}  // namespace ember
