// Resumable routines (C++20 coroutines) started on a component, and the waits they can co_await:
//
//   Routine Blink(Image& img) {
//       for (;;) { img.enabled = !img.enabled; co_await WaitForSeconds{0.5f}; }
//   }
//   component.StartCoroutine(Blink(img));
//
// A routine runs synchronously up to its first wait, is resumed by the engine loop in the frame phase its
// wait belongs to (see Component.h), and is stopped with its host component. `co_await OtherRoutine()`
// runs a nested routine to completion before continuing.
#pragma once

#include <coroutine>
#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

enum class WaitKind { None, NextFrame, FixedStep, EndOfFrame, Seconds, SecondsRealtime, Until, Nested };

/// What a suspended routine waits for; filled in by the awaiters below.
struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;     ///< Seconds, SecondsRealtime: the clock value to reach
    long frame = 0;       ///< frame in which the wait began
    long fixedStep = 0;   ///< physics step count when the wait began
    long phaseStamp = 0;  ///< engine phase counter when the wait began (end-of-frame waits)
    /// Until: the awaiter's predicate, which lives in the suspended routine's frame for the whole wait
    /// (keeping only a pointer keeps every routine frame small and cache-friendly).
    const std::function<bool()>* predicate = nullptr;
};

class RoutineScheduler;
class Routine;

/// Scheduler bookkeeping of a started routine. It lives in the outermost routine's own frame, so a
/// resume touches one block of memory.
struct RoutineEntry {
    uint64_t serial = 0;
    ObjectId host;
    std::coroutine_handle<> root;
    std::coroutine_handle<> current;  // innermost running routine (a nested one while it runs)
    WaitState* wait = nullptr;        // the wait of `current`
    bool running = false;
    bool finished = false;
    bool stopped = false;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::coroutine_handle<promise_type> parent;  // the routine that co_awaits this one
        RoutineEntry* entry = nullptr;               // the outermost routine's bookkeeping
        RoutineEntry ownEntry;                       // used when this is the outermost routine

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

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

/// Identifies a started routine; stale once it finished or was stopped.
struct RoutineHandle {
    uint64_t serial = 0;
    explicit operator bool() const { return serial != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// Base of the awaiters: records the wait in the innermost routine's promise.
template <class Derived>
struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { static_cast<Derived*>(this)->Fill(h.promise().wait); }
    void await_resume() const noexcept {}
};

/// The scheduler's phase counter, read by every wait (see RoutineScheduler).
struct RoutinePhase {
    static inline long stamp = 0;
};

/// Stamps the current frame, physics step and phase into a wait.
inline void BeginWait(WaitState& w, WaitKind kind) {
    w.kind = kind;
    w.frame = Time::frameCount();
    w.fixedStep = Time::fixedStepCount();
    w.phaseStamp = RoutinePhase::stamp;
    w.predicate = nullptr;
}

/// Resume in the next frame, after Update.
struct WaitForNextFrame : WaitAwaiter<WaitForNextFrame> {
    void Fill(WaitState& w) const { BeginWait(w, WaitKind::NextFrame); }
};
/// Resume after the next physics step.
struct WaitForFixedUpdate : WaitAwaiter<WaitForFixedUpdate> {
    void Fill(WaitState& w) const { BeginWait(w, WaitKind::FixedStep); }
};
/// Resume at the end of this frame, after rendering.
struct WaitForEndOfFrame : WaitAwaiter<WaitForEndOfFrame> {
    void Fill(WaitState& w) const { BeginWait(w, WaitKind::EndOfFrame); }
};
/// Resume once this many seconds of game time have passed (stands still at time scale 0).
struct WaitForSeconds : WaitAwaiter<WaitForSeconds> {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    void Fill(WaitState& w) const;
};
/// Resume once this many seconds of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime : WaitAwaiter<WaitForSecondsRealtime> {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void Fill(WaitState& w) const;
};
/// Resume in the first frame (after Update) in which the predicate holds; checked once per frame.
struct WaitUntil : WaitAwaiter<WaitUntil> {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    void Fill(WaitState& w) const {
        BeginWait(w, WaitKind::Until);
        w.predicate = &predicate;
    }
};

}  // namespace engine
