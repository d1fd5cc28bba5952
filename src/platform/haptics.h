// Short vibrations the game asks for. A frontend that can vibrate (the browser on a phone) takes
// them after each frame; elsewhere they lapse at the start of the next frame. The player's
// "SettingsVibration" (absent: on) decides whether the device moves.
#pragma once

#include <utility>
#include <vector>

namespace ember {

enum class Haptic { Slide, RefusedSlide, Win };

class HapticRequests {
public:
    void Request(Haptic pulse) { pending_.push_back(pulse); }
    // The requests of the frame that just ran, oldest first.
    std::vector<Haptic> Take() { return std::exchange(pending_, {}); }
    void Clear() { pending_.clear(); }

private:
    std::vector<Haptic> pending_;
};

}  // namespace ember
