/*
 * Forwards a node's sound settings and playback to one channel of the world's mixer, keeping a
 * local copy of each setting. Scene-file values land in the fields first; the first call that
 * needs the channel creates it and pushes them across. After that, setters write through to the
 * same channel id.
 */
#include "platform/audio/audio_channel.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/clip_library.h"
#include "platform/world.h"

namespace ember {

std::string FieldCodec<ClipPtr>::Read(const Value& v, ClipPtr& out, FieldContext& ctx) {
    if (v.IsNull()) {
        out = nullptr;
        return "";
    }
    if (!v.IsString()) return std::string("expected a sound clip name, found a ") + v.TypeName();
    std::string error;
    out = ctx.GetWorld().Clips().Get(v.AsString(), error);
    // An empty string reports success; a null clip hands back the library's message instead.
    return out ? "" : error;
}

void AudioChannel::Describe(Kind<AudioChannel>& k) {
    k.Field("clip", &AudioChannel::clip_);
    k.Field("volume", &AudioChannel::volume_);
    k.Field("pitch", &AudioChannel::pitch_);
    k.Field("loop", &AudioChannel::loop_);
    k.Field("playOnWake", &AudioChannel::playOnWake_);
    k.Operation("Play", &AudioChannel::Play);
    k.Operation("Stop", &AudioChannel::Stop);
}
EMBER_REGISTER_KIND(AudioChannel);

AudioChannel::~AudioChannel() {
    // If no channel was ever requested, both members keep their zero defaults and nothing is
    // destroyed.
    if (mixer_ && channel_) mixer_->DestroyChannel(channel_);
}

Mixer::ChannelId AudioChannel::Channel() {
    if (!channel_) {
        mixer_ = &GetWorld().Audio();
        channel_ = mixer_->CreateChannel();
        // Settings a scene file gave before the channel existed.
        mixer_->SetClip(channel_, clip_);
        mixer_->SetVolume(channel_, volume_);
        mixer_->SetPitch(channel_, pitch_);
        mixer_->SetLoop(channel_, loop_);
        // Reads back what the mixer holds, so the getters agree with it even if it adjusted the
        // value.
        volume_ = mixer_->GetVolume(channel_);
        pitch_ = mixer_->GetPitch(channel_);
    }
    return channel_;
}

void AudioChannel::Wake() { Channel(); }

void AudioChannel::OnEnable() {
    // Tied to enabling rather than Wake, so each enabling starts the clip again.
    if (playOnWake_) Play();
}

void AudioChannel::OnDisable() {
    // Tests the id instead of calling Channel(), which would create a channel just to silence it.
    if (channel_) mixer_->Stop(channel_);
}

void AudioChannel::SetClip(ClipPtr clip) {
    auto id = Channel();
    clip_ = std::move(clip);
    // Passes the member because the parameter has been moved from.
    mixer_->SetClip(id, clip_);
}

void AudioChannel::SetVolume(float volume) {
    auto id = Channel();
    mixer_->SetVolume(id, volume);
    volume_ = mixer_->GetVolume(id);
}

void AudioChannel::SetPitch(float pitch) {
    auto id = Channel();
    mixer_->SetPitch(id, pitch);
    pitch_ = mixer_->GetPitch(id);
}

void AudioChannel::SetLoop(bool loop) {
    auto id = Channel();
    loop_ = loop;
    mixer_->SetLoop(id, loop);
}

void AudioChannel::Play() {
    auto id = Channel();
    mixer_->Play(id);
}

void AudioChannel::PlayOneShot(const ClipPtr& clip, float volumeScale) {
    auto id = Channel();
    mixer_->PlayOneShot(id, clip, volumeScale);
}

void AudioChannel::Stop() {
    auto id = Channel();
    mixer_->Stop(id);
}

// Being const, this cannot create the channel; without one it reports false.
bool AudioChannel::IsPlaying() const { return channel_ && mixer_->IsPlaying(channel_); }

}  // namespace ember
