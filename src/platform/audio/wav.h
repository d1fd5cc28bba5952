// Reading and writing 16-bit PCM WAV files, the one sound file format of the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace ember {

struct WavReadResult {
    ClipPtr clip;       // none on failure
    std::string error;  // why the bytes are not a usable WAV file; empty on success
};

// Parses a RIFF/WAVE image of 16-bit PCM, mono or stereo (stereo is folded to mono).
WavReadResult ParseWav(const std::vector<uint8_t>& bytes, const std::string& clipName);
WavReadResult ReadWavFile(const std::string& path, const std::string& clipName);

// A mono 16-bit PCM image of the samples, clamped to -1..1.
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate);
bool WriteWavFile(const std::string& path, const std::vector<float>& samples, int sampleRate);

}  // namespace ember
