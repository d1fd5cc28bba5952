// Reading Ogg Vorbis sound files (the game's sounds are stored so; 16-bit WAV is still read).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/wav.h"

namespace ember {

// The longest clip read, in seconds: a file that claims more is refused, not allocated.
constexpr double kMaxClipSeconds = 600;

// Clips longer than this are kept encoded and decoded as they play (the music loops).
constexpr double kStreamClipSeconds = 10;

// Decodes an Ogg Vorbis image, mono or stereo (stereo is folded to mono); the result reads like
// the WAV reader's. With `streamLong`, a clip longer than kStreamClipSeconds keeps the image
// instead of its samples (AudioClip::stream).
WavReadResult ParseOggVorbis(std::vector<uint8_t> bytes, const std::string& clipName,
                             bool streamLong = false);
WavReadResult ReadOggVorbisFile(const std::string& path, const std::string& clipName,
                                bool streamLong = false);

}  // namespace ember
