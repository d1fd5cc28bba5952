/*
 * Keeps the channels in a map under one mutex and turns their voices into stereo frames. Play and
 * PlayOneShot only set voices up; Render moves them forward and retires those that end. A voice
 * replaced or stopped early goes through CutOff to its channel's fading list, where it ramps out
 * without counting for IsPlaying. The public methods take the lock themselves, while Find, CutOff
 * and RenderVoice rely on the caller holding it.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace ember {
namespace {

// A sounding voice that is cut off ramps down over this many frames instead of clicking.
constexpr int kCutOffFrames = 128;

}  // namespace

Mixer::Channel* Mixer::Find(ChannelId id) {
    auto it = channels_.find(id);
    return it == channels_.end() ? nullptr : &it->second;
}

const Mixer::Channel* Mixer::Find(ChannelId id) const {
    auto it = channels_.find(id);
    return it == channels_.end() ? nullptr : &it->second;
}

Mixer::ChannelId Mixer::CreateChannel() {
    std::lock_guard lock(mutex_);
    ChannelId id = nextId_++;
    // When the 32-bit counter wraps, 0 is skipped because it stands for no channel.
    if (nextId_ == 0) nextId_ = 1;
    channels_[id] = Channel{};
    return id;
}

void Mixer::DestroyChannel(ChannelId id) {
    std::lock_guard lock(mutex_);
    channels_.erase(id);
}

// Moves the whole voice, decoder cursor included, so the ramp carries on from the sample it had
// reached. The source is left moved-from: the caller must overwrite it, erase it or mark it
// inactive before the next render. With 16 voices already fading, the oldest is dropped to make
// room.
void Mixer::CutOff(Channel& c, Voice& v) {
    if (!v.clip || v.fadeLeft > 0) return;
    if (c.fading.size() >= kMaxOneShotsPerChannel) c.fading.erase(c.fading.begin());
    Voice f = std::move(v);
    f.fadeLeft = kCutOffFrames;
    c.fading.push_back(std::move(f));
}

void Mixer::SetClip(ChannelId id, ClipPtr clip) {
    std::lock_guard lock(mutex_);
    Channel* c = Find(id);
    if (!c) return;
    // Setting the clip the channel already holds leaves the main voice running.
    if (c->clip != clip && c->mainActive) {
        CutOff(*c, c->main);
        c->mainActive = false;
    }
    c->clip = std::move(clip);
}

ClipPtr Mixer::GetClip(ChannelId id) const {
    std::lock_guard lock(mutex_);
    const Channel* c = Find(id);
    return c ? c->clip : nullptr;
}

void Mixer::SetVolume(ChannelId id, float volume) {
    std::lock_guard lock(mutex_);
    // std::clamp would let a NaN through to the mix, so values that are not finite are caught
    // first and become silence; SetPitch falls back to normal speed instead.
    if (Channel* c = Find(id)) c->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0;
}

float Mixer::GetVolume(ChannelId id) const {
    std::lock_guard lock(mutex_);
    const Channel* c = Find(id);
    return c ? c->volume : 0;
}

void Mixer::SetPitch(ChannelId id, float pitch) {
    std::lock_guard lock(mutex_);
    if (Channel* c = Find(id)) c->pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 16.0f) : 1;
}

float Mixer::GetPitch(ChannelId id) const {
    std::lock_guard lock(mutex_);
    const Channel* c = Find(id);
    return c ? c->pitch : 1;
}

void Mixer::SetLoop(ChannelId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Channel* c = Find(id)) {
        c->loop = loop;
        // The main voice carries its own copy of the flag, taken in Play, so it is updated too for
        // the change to reach a sound already playing.
        c->main.loop = loop;
    }
}

bool Mixer::GetLoop(ChannelId id) const {
    std::lock_guard lock(mutex_);
    const Channel* c = Find(id);
    return c && c->loop;
}

void Mixer::Play(ChannelId id) {
    std::lock_guard lock(mutex_);
    Channel* c = Find(id);
    if (!c) return;
    // The old voice has to reach the fading list before main is overwritten below. With no clip,
    // or an empty one, the channel ends up inactive.
    if (c->mainActive) CutOff(*c, c->main);
    c->mainActive = c->clip && c->clip->FrameCount() > 0;
    c->main = Voice{c->clip, 0, 1, c->loop, 0, nullptr};
}

void Mixer::PlayOneShot(ChannelId id, ClipPtr clip, float volumeScale) {
    std::lock_guard lock(mutex_);
    Channel* c = Find(id);
    if (!c || !clip || clip->FrameCount() == 0) return;
    // At the limit the oldest one-shot gives way to the new one, fading out rather than stopping
    // dead.
    if (c->oneShots.size() >= kMaxOneShotsPerChannel) {
        CutOff(*c, c->oneShots.front());
        c->oneShots.erase(c->oneShots.begin());
    }
    float gain = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0;
    c->oneShots.push_back(Voice{std::move(clip), 0, gain, false, 0, nullptr});
}

void Mixer::Stop(ChannelId id) {
    std::lock_guard lock(mutex_);
    Channel* c = Find(id);
    if (!c) return;
    if (c->mainActive) CutOff(*c, c->main);
    c->mainActive = false;
    // CutOff appends to fading, not to oneShots, so this loop's iterators stay valid.
    for (Voice& v : c->oneShots) CutOff(*c, v);
    c->oneShots.clear();
}

bool Mixer::IsPlaying(ChannelId id) const {
    std::lock_guard lock(mutex_);
    const Channel* c = Find(id);
    return c && (c->mainActive || !c->oneShots.empty());
}

bool Mixer::RenderVoice(Voice& v, const Channel& c, float* out, int frames, int sampleRate) {
    const std::vector<float>& s = v.clip->samples;
    const size_t n = v.clip->FrameCount();
    if (n == 0) return false;
    if (v.clip->stream && !v.cursor) v.cursor = std::make_unique<StreamCursor>(v.clip->stream, n);
    StreamCursor* cursor = v.cursor.get();
    auto sample = [&](size_t i) { return cursor ? cursor->At(i) : s[i]; };
    const double length = static_cast<double>(n);
    // Clip samples per output frame: a 22050 Hz clip at pitch 1 rendered at 44100 Hz steps by 0.5,
    // so every second frame falls halfway between two samples.
    const double step = static_cast<double>(v.clip->sampleRate) * c.pitch / sampleRate;
    int todo = frames;
    if (v.fadeLeft > 0) todo = std::min(todo, v.fadeLeft);

    // Skipping moves the position in one go and never touches the samples. A loop folds back by
    // the remainder: at length 100, position 250 becomes 50.
    if (!out) {
        v.position += step * todo;
        if (v.fadeLeft > 0) return (v.fadeLeft -= todo) > 0 && v.position < length;
        if (v.loop) {
            v.position = std::fmod(v.position, length);
            return true;
        }
        return v.position < length;
    }

    const float gain = c.volume * v.gain;
    for (int i = 0; i < todo; ++i) {
        if (v.position >= length) {
            if (!v.loop) return false;
            v.position = std::fmod(v.position, length);
        }
        const size_t at = static_cast<size_t>(v.position);
        const float frac = static_cast<float>(v.position - static_cast<double>(at));
        const float a = sample(at);
        // The last sample blends towards the first when looping, which keeps the seam smooth, and
        // towards silence otherwise.
        const float b = at + 1 < n ? sample(at + 1) : (v.loop ? sample(0) : 0.0f);
        float g = gain;
        // The ramp spans render calls because fadeLeft persists: it starts at 128/128, is at
        // 64/128 after 64 frames and ends on 1/128.
        if (v.fadeLeft > 0) g *= static_cast<float>(v.fadeLeft - i) / kCutOffFrames;
        const float sample = (a + (b - a) * frac) * g;
        out[2 * i] += sample;
        out[2 * i + 1] += sample;
        v.position += step;
    }
    if (v.fadeLeft > 0) return (v.fadeLeft -= todo) > 0;
    // Wrapped here as well, so a looping voice never leaves a call with its position past the end.
    if (v.loop && v.position >= length) v.position = std::fmod(v.position, length);
    return v.loop || v.position < length;
}

void Mixer::Render(float* out, int frames, int sampleRate) {
    if (frames <= 0 || sampleRate <= 0) return;
    if (out) std::fill(out, out + 2 * frames, 0.0f);
    std::lock_guard lock(mutex_);
    for (auto& entry : channels_) {
        auto& c = entry.second;  // a plain reference: older compilers cannot capture a binding
        if (c.mainActive) c.mainActive = RenderVoice(c.main, c, out, frames, sampleRate);
        // The predicate does the mixing as a side effect; remove_if applies it exactly once to
        // each voice, so none is skipped or mixed twice.
        auto ended = [&](Voice& v) { return !RenderVoice(v, c, out, frames, sampleRate); };
        c.oneShots.erase(std::remove_if(c.oneShots.begin(), c.oneShots.end(), ended),
                         c.oneShots.end());
        c.fading.erase(std::remove_if(c.fading.begin(), c.fading.end(), ended), c.fading.end());
    }
    // Voices are summed without a limit, so the total is clipped only once all channels are in.
    if (out)
        for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::Advance(double seconds) {
    int frames;
    {
        std::lock_guard lock(mutex_);
        // Written as a negation so that a NaN is turned away along with zero and negative times.
        if (deviceDriven_ || !(seconds > 0)) return;
        pendingSeconds_ += seconds;
        // Only whole frames are rendered and the rest is carried over: 0.00003 s is 1.44 frames,
        // so one is rendered and 0.44 waits for the next call.
        frames = static_cast<int>(std::floor(pendingSeconds_ * kHeadlessRate));
        pendingSeconds_ -= static_cast<double>(frames) / kHeadlessRate;
    }
    // Called after the lock is released, because Render takes the same non-recursive mutex.
    Render(nullptr, frames, kHeadlessRate);
}

void Mixer::SetDeviceDriven(bool driven) {
    std::lock_guard lock(mutex_);
    deviceDriven_ = driven;
    // Drops the carried fraction, so time gathered under the previous mode does not leak into the
    // next.
    pendingSeconds_ = 0;
}

bool Mixer::IsDeviceDriven() const {
    std::lock_guard lock(mutex_);
    return deviceDriven_;
}

int Mixer::ChannelCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(channels_.size());
}

}  // namespace ember
