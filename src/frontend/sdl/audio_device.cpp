/*
 * Connects the mixer to SDL's audio callback. StartAudioDevice opens a paused device, notes its
 * rate and then lets it run; from there Pull renders each block on SDL's audio thread.
 * StopAudioDevice undoes this in reverse.
 */
#include "frontend/sdl/audio_device.h"

#include <SDL.h>

#include <cstdio>

#include "platform/audio/mixer.h"

namespace ember {
namespace {

SDL_AudioDeviceID gDevice = 0;
Mixer* gMixer = nullptr;
int gRate = 48000;
bool gToldSilence = false;

void Pull(void*, Uint8* stream, int bytes) {
    // A frame is two floats, 8 bytes, so a block of 8192 bytes holds 1024 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    gMixer->Render(reinterpret_cast<float*>(stream), frames, gRate);
}

void TellSilence(const char* why) {
    if (gToldSilence) return;
    gToldSilence = true;
    std::fprintf(stderr, "audio: no sound device (%s); the game runs on silently\n", why);
}

}  // namespace

bool StartAudioDevice(Mixer& mixer) {
    if (gDevice) return gMixer == &mixer;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        TellSilence(SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 21 ms a block
    want.callback = Pull;
    gMixer = &mixer;
    gDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!gDevice) {
        TellSilence(SDL_GetError());
        gMixer = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Only the rate may differ from the request. It is stored before the device is unpaused,
    // because Pull reads it.
    gRate = have.freq;
    mixer.SetDeviceDriven(true);
    SDL_PauseAudioDevice(gDevice, 0);
    std::fprintf(stderr, "audio: %s at %d Hz\n", SDL_GetCurrentAudioDriver(), gRate);
    return true;
}

void StopAudioDevice() {
    if (!gDevice) return;
    // Must come before gMixer is cleared, since Pull uses that pointer unchecked.
    SDL_CloseAudioDevice(gDevice);  // waits for a callback that is running
    gDevice = 0;
    gMixer->SetDeviceDriven(false);
    gMixer = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace ember
