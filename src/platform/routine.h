// Timed routines: coroutines started on a behaviour that wait across frames.
//
//   Routine Blink() {
//       for (;;) { Toggle(); co_await WaitSeconds(0.5f); }
//   }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait; the world resumes waiting routines once a frame,
// after the frame steps and before the late-frame steps. It ends with its behaviour.
#pragma once

#include <exception>
#include <memory>

#include "platform/coroutine_compat.h"

namespace ember {

class LoadOperation;

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Load };

struct WaitCondition {
    WaitKind kind = WaitKind::None;
    double seconds = 0;  // for the timed kinds: the length of the wait
    std::shared_ptr<LoadOperation> load;
};

class Routine {
public:
    struct promise_type {
        WaitCondition wait;
        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// What a routine awaits. Each sets the routine's wait condition and suspends it.
struct WaitAwaiter {
    WaitCondition condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = condition; }
    void await_resume() const noexcept {}
};

// Seconds of game time (scaled; a time scale of 0 freezes the wait).
inline WaitAwaiter WaitSeconds(double seconds) {
    return {{WaitKind::GameSeconds, seconds, nullptr}};
}
// Seconds of real time, whatever the time scale.
inline WaitAwaiter WaitRealSeconds(double seconds) {
    return {{WaitKind::RealSeconds, seconds, nullptr}};
}
// Until the next frame's routine pass.
inline WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0, nullptr}}; }
// Until an asynchronous scene load is done.
inline WaitAwaiter WaitForLoad(std::shared_ptr<LoadOperation> load) {
    return {{WaitKind::Load, 0, std::move(load)}};
}

}  // namespace ember
