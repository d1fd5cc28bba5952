// The sound card, through SDL audio: the device's callback pulls stereo frames from the mixer.
// Supports: any SDL audio driver (SDL_AUDIODRIVER=dummy runs the callback in real time with no
// card; =disk writes the mix to a file). Does not support: choosing a device, recording.
// When no device opens the game runs on silently: the mixer stays headless, advanced by the world
// each frame, and the log says so once.
#pragma once

namespace ember {

class Mixer;

// Opens the default audio device and hands the mixer to it; false (and silence) when none opens.
bool StartAudioDevice(Mixer& mixer);
// Closes the device, if open, and gives the mixer back to the world's frame clock. Call it before
// the mixer (the world) goes away.
void StopAudioDevice();

}  // namespace ember
