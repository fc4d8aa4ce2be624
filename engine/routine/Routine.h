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

#include <algorithm>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class RoutineScheduler;
struct RoutineHost;

/// The clocks waits read, set by the scheduler's owner before each phase it resumes.
struct RoutineClock {
    double time = 0;      ///< game time of the frame, seconds
    double realtime = 0;  ///< real time since start, seconds
    long frame = 0;       ///< frames begun so far
    long fixedStep = 0;   ///< physics steps begun so far
};

/// A routine waiting in one of the scheduler's lists. The slot and generation name the routine; a routine
/// stopped meanwhile leaves a stale item, which the next pass drops without touching the routine's memory.
struct RoutineWaiter {
    uint32_t slot = 0;
    uint32_t generation = 0;
    long stamp = 0;  ///< frame (or physics step) in which the wait began: it never ends in that one
    /// WaitUntil: the predicate, which lives in the suspended routine's frame for the whole wait.
    const std::function<bool()>* predicate = nullptr;
};

/// A routine waiting for a clock to reach `until`, kept in a heap ordered by wake time.
struct RoutineTimer {
    double until = 0;
    uint64_t sequence = 0;  ///< equal wake times wake in the order the waits began
    uint32_t slot = 0;
    uint32_t generation = 0;
    long frame = 0;
    /// Earliest wake time on top of a std heap.
    bool operator<(const RoutineTimer& o) const {
        return until != o.until ? until > o.until : sequence > o.sequence;
    }
};

/// What a wait needs from its scheduler: the clocks and the lists of waiting routines, one per kind.
struct RoutineWaits {
    RoutineScheduler* owner = nullptr;
    RoutineClock clock;
    std::vector<RoutineWaiter> nextFrame, fixedStep, endOfFrame, until;
    std::vector<RoutineTimer> seconds, realtime;  // heaps
    uint64_t nextSequence = 0;
};

/// Scheduler bookkeeping of a started routine. It lives in the outermost routine's own frame, so a
/// resume touches one block of memory.
struct RoutineEntry {
    RoutineWaits* waits = nullptr;
    std::coroutine_handle<> root;
    std::coroutine_handle<> current;  // innermost running routine (a nested one while it runs)
    RoutineHost* host = nullptr;      // null once unlinked (stopped)
    RoutineEntry* hostPrev = nullptr;
    RoutineEntry* hostNext = nullptr;
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool running = false;
    bool finished = false;  // returned, or failed with an exception
    bool stopped = false;
};

/// The routines started on one host. A host must outlive its routines or stop them: destroying a host
/// that still has some stops them.
struct RoutineHost {
    RoutineEntry* first = nullptr;
    RoutineHost() = default;
    RoutineHost(const RoutineHost&) = delete;
    RoutineHost& operator=(const RoutineHost&) = delete;
    ~RoutineHost();
};

class Routine {
public:
    struct promise_type {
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

/// Identifies a started routine; stale once it finished or was stopped, even after its slot is reused.
struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 is the null handle
    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
inline RoutineEntry& EntryOf(Routine::Handle h) {
    return *h.promise().entry;
}
inline void WaitIn(std::vector<RoutineWaiter>& list, const RoutineEntry& e, long stamp,
                   const std::function<bool()>* predicate = nullptr) {
    list.push_back({e.slot, e.generation, stamp, predicate});
}
inline void WaitFor(std::vector<RoutineTimer>& heap, RoutineWaits& w, const RoutineEntry& e, double until) {
    heap.push_back({until, w.nextSequence++, e.slot, e.generation, w.clock.frame});
    std::push_heap(heap.begin(), heap.end());
}
}  // namespace detail

/// Base of the awaiters: files the routine in the list of its wait's kind as it suspends.
template <class Derived>
struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        RoutineEntry& e = detail::EntryOf(h);
        static_cast<Derived*>(this)->File(*e.waits, e);
    }
    void await_resume() const noexcept {}
};

/// Resume in the next frame, after Update.
struct WaitForNextFrame : WaitAwaiter<WaitForNextFrame> {
    void File(RoutineWaits& w, RoutineEntry& e) const { detail::WaitIn(w.nextFrame, e, w.clock.frame); }
};
/// Resume after the next physics step.
struct WaitForFixedUpdate : WaitAwaiter<WaitForFixedUpdate> {
    void File(RoutineWaits& w, RoutineEntry& e) const { detail::WaitIn(w.fixedStep, e, w.clock.fixedStep); }
};
/// Resume at the end of this frame, after rendering.
struct WaitForEndOfFrame : WaitAwaiter<WaitForEndOfFrame> {
    void File(RoutineWaits& w, RoutineEntry& e) const { detail::WaitIn(w.endOfFrame, e, w.clock.frame); }
};
/// Resume once this many seconds of game time have passed (stands still at time scale 0); never in the
/// frame the wait began.
struct WaitForSeconds : WaitAwaiter<WaitForSeconds> {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    void File(RoutineWaits& w, RoutineEntry& e) const {
        detail::WaitFor(w.seconds, w, e, w.clock.time + seconds);
    }
};
/// Resume once this many seconds of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime : WaitAwaiter<WaitForSecondsRealtime> {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void File(RoutineWaits& w, RoutineEntry& e) const {
        detail::WaitFor(w.realtime, w, e, w.clock.realtime + seconds);
    }
};
/// Resume in the first frame (after Update) in which the predicate holds; checked once per frame.
struct WaitUntil : WaitAwaiter<WaitUntil> {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    void File(RoutineWaits& w, RoutineEntry& e) const {
        detail::WaitIn(w.until, e, w.clock.frame, &predicate);
    }
};

}  // namespace engine
