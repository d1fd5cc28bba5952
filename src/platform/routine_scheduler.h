// Keeps the timed routines that are waiting, and resumes those that are due once a frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/routine.h"

namespace ember {

class Behaviour;
struct Time;

class RoutineScheduler {
public:
    ~RoutineScheduler();
    // Runs the routine at once up to its first wait; keeps it if it did not end.
    void Start(Behaviour& owner, Routine routine, const Time& time);
    void StopAll(Behaviour& owner);
    // Resumes every routine whose wait is over. Routines started during the pass wait for the
    // next one.
    void ResumeDue(const Time& time);
    size_t PendingCount() const;

private:
    struct Entry {
        Routine::Handle handle;
        Behaviour* owner;
        double until;        // clock value at which a timed wait ends
        int64_t frame;       // frame in which the wait began (next-frame waits)
        bool stopped = false;
    };
    void Arm(Entry& e, const Time& time);
    void Resume(size_t index, const Time& time);
    bool Due(const Entry& e, const Time& time) const;
    void Compact();

    std::vector<Entry> entries_;
    bool needsCompact_ = false;
    int resumeDepth_ = 0;
};

}  // namespace ember
