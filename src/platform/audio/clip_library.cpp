/*
 * Serves clips from a map and fills it from disk on a miss, with one lock held across the lookup,
 * the load and the insert, so two threads asking for the same name load it once.
 */
#include "platform/audio/clip_library.h"

#include <filesystem>

#include "platform/audio/ogg.h"
#include "platform/audio/wav.h"

namespace ember {

bool ClipLibrary::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

ClipPtr ClipLibrary::Get(const std::string& name, std::string& error) {
    std::lock_guard lock(mutex_);
    auto found = clips_.find(name);
    if (found != clips_.end()) return found->second;
    // Checked only on a miss, since names already in the map passed this test.
    if (!IsValidName(name)) {
        error = "sound clip name '" + name + "' is not a plain name";
        return nullptr;
    }
    // The game's sounds are Ogg Vorbis; a WAV of the same name is read where no Ogg file is.
    std::string base = dir_ + "/" + name;
    // With an error code, a failing existence check gives false instead of throwing, and the WAV
    // is tried.
    std::error_code ec;
    WavReadResult r = std::filesystem::exists(base + ".ogg", ec) ? ReadOggVorbisFile(base + ".ogg", name, true)
                                                                 : ReadWavFile(base + ".wav", name);
    if (!r.clip) {
        error = "sound clip '" + name + "': " + r.error;
        return nullptr;
    }
    // Only successes are stored, so a failed name is tried again on the next call.
    clips_[name] = r.clip;
    return r.clip;
}

}  // namespace ember
