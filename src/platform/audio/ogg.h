// Reading Ogg Vorbis sound files (the game's sounds are stored so; 16-bit WAV is still read).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/wav.h"

namespace ember {

// The longest clip read, in seconds: a file that claims more is refused, not allocated.
constexpr double kMaxClipSeconds = 600;

// Decodes an Ogg Vorbis image, mono or stereo (stereo is folded to mono); the result reads like
// the WAV reader's.
WavReadResult ParseOggVorbis(const std::vector<uint8_t>& bytes, const std::string& clipName);
WavReadResult ReadOggVorbisFile(const std::string& path, const std::string& clipName);

}  // namespace ember
