/*
 * Owns the coroutine frames of started routines and resumes each when its wait is over. A started
 * routine is listed, run to its first wait and armed with the frame and clock value that the
 * once-a-frame pass later tests. Stopping only marks an entry; its frame is destroyed once no
 * routine is being resumed, since the one to remove may be the one running.
 */
#include "platform/routine_scheduler.h"

#include <algorithm>

#include "platform/time.h"
#include "platform/world.h"

namespace ember {

// Entries that are stopped but not yet compacted still hold their frame, so they are destroyed
// here too.
RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

// Must follow a suspension, which is when the wait condition is set. A wait of 0.5 game seconds
// begun at 10.0 ends at 10.5.
void RoutineScheduler::Arm(Entry& e, const Time& time) {
    const WaitCondition& w = e.handle.promise().wait;
    e.frame = time.frameCount;
    if (w.kind == WaitKind::GameSeconds) e.until = time.time + w.seconds;
    if (w.kind == WaitKind::RealSeconds) e.until = time.realTime + w.seconds;
}

bool RoutineScheduler::Due(const Entry& e, const Time& time) const {
    const WaitCondition& w = e.handle.promise().wait;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return time.frameCount > e.frame;
        case WaitKind::GameSeconds:
            // The frame test makes even a wait of 0 seconds last until a later frame.
            return time.time >= e.until && time.frameCount > e.frame;
        case WaitKind::RealSeconds:
            return time.realTime >= e.until && time.frameCount > e.frame;
        case WaitKind::Load:
            // No frame test here: a finished or null load is due at the next pass, even within the
            // same frame.
            return !w.load || w.load->IsDone();
    }
    return true;
}

void RoutineScheduler::Start(Behaviour& owner, Routine routine, const Time& time) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    // Listed before it runs, so that a routine that stops its own behaviour's routines is seen.
    size_t index = entries_.size();
    entries_.push_back(Entry{h, &owner, 0, time.frameCount});
    // Routines can start others, so the depth may exceed 1. Compacting at any depth above 0 would
    // shift the indices in use and could destroy a running frame.
    ++resumeDepth_;
    Resume(index, time);
    --resumeDepth_;
    if (resumeDepth_ == 0) Compact();
}

void RoutineScheduler::Resume(size_t index, const Time& time) {
    Routine::Handle h = entries_[index].handle;
    h.resume();  // may start or stop routines: entries_ may grow, so index again below
    Entry& e = entries_[index];
    if (h.done()) {
        // A finished coroutine stays suspended at its end, so its frame still has to be destroyed
        // by Compact.
        e.stopped = true;
        needsCompact_ = true;
    } else if (!e.stopped) {
        Arm(e, time);
    }
}

void RoutineScheduler::StopAll(Behaviour& owner) {
    for (auto& e : entries_)
        if (e.owner == &owner && !e.stopped) {
            e.stopped = true;
            needsCompact_ = true;
        }
    if (resumeDepth_ == 0) Compact();
}

void RoutineScheduler::ResumeDue(const Time& time) {
    ++resumeDepth_;
    size_t count = entries_.size();  // routines started during the pass wait for the next one
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].stopped || !Due(entries_[i], time)) continue;
        Resume(i, time);
    }
    --resumeDepth_;
    if (resumeDepth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    auto end = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
        if (!e.stopped) return false;
        e.handle.destroy();
        return true;
    });
    entries_.erase(end, entries_.end());
}

// Stopped entries can linger until the outermost resume returns, so they are left out of the
// count.
size_t RoutineScheduler::PendingCount() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e.stopped ? 0 : 1;
    return n;
}

}  // namespace ember
