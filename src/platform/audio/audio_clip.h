// A sound clip: mono float samples at the rate they were recorded. Clips are shared read-only
// between the game thread and the mixer, so they are handed around as ClipPtr. A long clip (the
// music) keeps its encoded stream instead and is decoded as it plays (clip_stream.h).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace ember {

class ClipStream;

struct AudioClip {
    std::string name;
    int sampleRate = 0;          // samples per second
    std::vector<float> samples;  // mono, -1..1; empty for a streamed clip
    std::shared_ptr<const ClipStream> stream;  // set for a streamed clip
    size_t streamFrames = 0;                   // a streamed clip's length in samples

    size_t FrameCount() const { return stream ? streamFrames : samples.size(); }
    // Seconds the clip lasts when played at pitch 1.
    double Length() const {
        return sampleRate > 0 ? static_cast<double>(FrameCount()) / sampleRate : 0.0;
    }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace ember
