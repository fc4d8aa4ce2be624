// Resumable routines (C++20 coroutines) started on a host, and the waits they can co_await:
//
//   Routine Blink(Image& img) {
//       for (;;) { img.enabled = !img.enabled; co_await WaitForSeconds{0.5f}; }
//   }
//   component.StartCoroutine(Blink(img));
//
// A routine runs synchronously up to its first wait, is resumed by its scheduler in the frame phase its
// wait belongs to (see engine/core/Component.h), and is stopped with its host. `co_await OtherRoutine()`
// runs a nested routine to completion before continuing.
//
// This module knows nothing of objects or engines: a host is a RoutineHost its owner keeps (a component
// holds one), and the clocks come from the scheduler, which its owner advances.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;
struct RoutineHost;

/// The clocks waits are measured against, set by the scheduler's owner before each phase it resumes.
struct RoutineClock {
    double time = 0;      ///< game time of the frame, seconds
    double realtime = 0;  ///< real time since start, seconds
    long frame = 0;       ///< frames begun so far
    long fixedStep = 0;   ///< physics steps begun so far
};

enum class WaitKind : uint8_t { NextFrame, FixedStep, EndOfFrame, Seconds, SecondsRealtime, Until };

/// What a suspending routine waits for, as its awaiter states it.
struct RoutineWait {
    WaitKind kind = WaitKind::NextFrame;
    float seconds = 0;  ///< Seconds, SecondsRealtime
    /// Until: the awaiter's predicate, which lives in the suspended routine's frame for the whole wait.
    const std::function<bool()>* predicate = nullptr;
};

/// The routines started on one host, listed by the scheduler. A host must outlive its routines or stop
/// them: destroying a host that still has some stops them.
struct RoutineHost {
    uint32_t first = 0;                     // slot of its routine started last; 0: none
    RoutineScheduler* scheduler = nullptr;  // of its routines
    RoutineHost() = default;
    RoutineHost(const RoutineHost&) = delete;
    RoutineHost& operator=(const RoutineHost&) = delete;
    ~RoutineHost();
    bool Empty() const { return first == 0; }
};

class Routine {
public:
    /// Kept to what a resume touches, beside the frame's own resume pointer: with the frame's own fields
    /// a routine that only loops on a wait fits one cache line, so ten thousand of them stream through a
    /// core's caches. The scheduler keeps the rest of its bookkeeping in its own table.
    struct promise_type {
        /// What the scheduler reads of the routine it resumed, in one load once the resume returns: the
        /// wait noted last and what else happened. It resumes the innermost running routine and reads
        /// that one's status, so the outermost's stop is copied into it.
        struct Status {
            WaitKind waitKind = WaitKind::NextFrame;
            uint8_t flags = 0;
        };
        enum Flag : uint8_t {
            kFinished = 1,  // returned, or failed (then the outermost too: the routine as a whole failed)
            kStopped = 2,   // the routine was stopped; it never resumes again
            kNesting = 4,   // co_awaits a nested routine, which is the one to resume
        };
        Status status;
        bool nested = false;  // co_awaited by another routine: `link` is that one
        uint32_t slot = 0;    // the outermost routine's place in the scheduler's table
        union {               // of the wait noted last
            float seconds;    // the timed waits
            const std::function<bool()>* predicate = nullptr;  // WaitUntil
        };
        /// The outermost routine's innermost running routine (itself unless it co_awaits another); a
        /// nested routine's parent.
        std::coroutine_handle<promise_type> link;

        /// The scheduler sets `waitKind` to NextFrame before each resume (and a parent's before it
        /// goes on after a nested routine), so the common next-frame wait writes nothing: the check
        /// after the resume then reads a value no store is still in flight to.
        void Note(const RoutineWait& w) {
            if (w.kind == WaitKind::NextFrame) return;
            status = {w.kind, status.flags};  // whole, as the scheduler reads it
            if (w.kind == WaitKind::Until)
                predicate = w.predicate;
            else
                seconds = w.seconds;
        }

        /// Frames come from the running scheduler's pool (see RoutineScheduler::RunningFrames), so the
        /// routines a level starts sit together in memory.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size);

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        /// Ends suspended, for the scheduler: it frees an outermost routine, and lets a nested one's
        /// parent go on (which frees the nested one).
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                h.promise().status.flags |= kFinished;
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    /// The routine the scheduler started that `h` runs inside (h itself when it is not nested).
    static Handle OutermostOf(Handle h) {
        while (h.promise().nested)
            h = h.promise().link;
        return h;
    }

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // co_await of a nested routine
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Identifies a started routine; stale once it finished or was stopped, even after its slot is reused.
struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 is the null handle
    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// Base of the awaiters: the suspending routine writes its wait down in its own promise; the scheduler
/// reads it there (through the outermost routine's link) once the resume returns.
template <class Derived>
struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().Note(static_cast<const Derived*>(this)->Wait());
    }
    void await_resume() const noexcept {}
};

/// Resume in the next frame, after Update.
struct WaitForNextFrame : WaitAwaiter<WaitForNextFrame> {
    RoutineWait Wait() const { return {WaitKind::NextFrame}; }
};
/// Resume after the next physics step.
struct WaitForFixedUpdate : WaitAwaiter<WaitForFixedUpdate> {
    RoutineWait Wait() const { return {WaitKind::FixedStep}; }
};
/// Resume at the end of this frame, after rendering.
struct WaitForEndOfFrame : WaitAwaiter<WaitForEndOfFrame> {
    RoutineWait Wait() const { return {WaitKind::EndOfFrame}; }
};
/// Resume once this many seconds of game time have passed (stands still at time scale 0); never in the
/// frame the wait began.
struct WaitForSeconds : WaitAwaiter<WaitForSeconds> {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    RoutineWait Wait() const { return {WaitKind::Seconds, seconds}; }
};
/// Resume once this many seconds of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime : WaitAwaiter<WaitForSecondsRealtime> {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    RoutineWait Wait() const { return {WaitKind::SecondsRealtime, seconds}; }
};
/// Resume in the first frame (after Update) in which the predicate holds; checked once per frame.
struct WaitUntil : WaitAwaiter<WaitUntil> {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    RoutineWait Wait() const { return {WaitKind::Until, 0, &predicate}; }
};

}  // namespace engine
