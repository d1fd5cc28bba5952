// A sound clip: mono float samples at the rate they were recorded. Clips are shared read-only
// between the game thread and the mixer, so they are handed around as ClipPtr.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ember {

struct AudioClip {
    std::string name;
    int sampleRate = 0;          // samples per second
    std::vector<float> samples;  // mono, -1..1

    // Seconds the clip lasts when played at pitch 1.
    double Length() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace ember
