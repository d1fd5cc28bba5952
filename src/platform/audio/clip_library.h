// The game's sound clips by name: "fire_1" is content/sounds/fire_1.ogg (or .wav). Loaded on first use and
// kept; a name that could leave the sounds folder is refused, never opened. Thread-safe, as scenes
// may be built on a loading thread.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "platform/audio/audio_clip.h"

namespace ember {

class ClipLibrary {
public:
    explicit ClipLibrary(std::string soundsDir) : dir_(std::move(soundsDir)) {}

    // The clip, or none with the reason in `error`.
    ClipPtr Get(const std::string& name, std::string& error);
    // Letters, digits, '_' and '-' only, at most 64 of them.
    static bool IsValidName(const std::string& name);

private:
    std::string dir_;
    std::mutex mutex_;
    std::map<std::string, ClipPtr> clips_;
};

}  // namespace ember
