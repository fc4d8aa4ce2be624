// Keeps the started routines and resumes each in the frame phase its wait belongs to. Waiting routines
// sit in one list per kind of wait (timed waits in heaps ordered by wake time), so a phase visits only the
// routines that may wake in it, and a frame in which nothing starts or stops allocates nothing. A routine
// only notes what it waits for as it suspends; the scheduler files it right after, and one that waits
// the same way again keeps its place in the list.
//
// Within the pass after Update the kinds wake in this order: next frame, game-time seconds, real-time
// seconds, conditions; within a kind, in the order the waits began (timed ones by wake time first).
//
// The lists walked every frame (next frame, end of frame, conditions) hold the routines themselves, each
// by the innermost routine it runs (the one to resume): a routine stopped while it waits there is freed
// when that list is next walked, within the frame. The others (timers, physics steps, which may not come
// for a long while) name routines by slot and generation, so a routine stopped while it waits there is
// freed at once.
//
// A routine's frame holds only what its resume touches, and the frames come from the scheduler's own
// pool; its slot in the scheduler's table holds the rest (its host's list, the stamp of its wait), so
// walking ten thousand routines waiting a frame reads one cache line of frame per routine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/base/BlockPool.h"
#include "engine/routine/Routine.h"

namespace engine {

class RoutineScheduler {
public:
    RoutineScheduler();
    /// Destroys every routine still alive (their hosts must not be used by them any more).
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// The clocks waits are measured against; the owner sets them as its frame advances.
    RoutineClock& Clock() { return clock_; }

    /// Runs the routine to its first wait. The returned handle is stale if it already finished.
    RoutineHandle Start(RoutineHost& host, Routine routine);
    /// Stopping is safe from inside any routine, even the one stopped: a routine never resumes again
    /// after it was stopped.
    void Stop(RoutineHandle handle);
    /// Stops every routine of the host; costs in proportion to that host's routines only.
    void StopAll(RoutineHost& host);
    bool IsRunning(RoutineHandle handle) const;
    /// Routines started and neither finished nor stopped.
    size_t Count() const { return live_; }

    /// The memory routine frames come from: the running scheduler's (one runs at a time, with its
    /// engine). A routine is made while one runs and goes before it.
    static BlockPool& RunningFrames();

    /// One call per frame phase: resumes every routine whose wait of this kind is over.
    void ResumeFixedStep();
    void ResumeAfterUpdate();  // next frame, seconds, real-time seconds, until
    void ResumeEndOfFrame();

private:
    using Handle = Routine::Handle;
    /// A started routine's bookkeeping that its resumes do not need.
    struct Slot {
        Handle routine;  // the outermost routine; empty while the slot is free
        uint32_t generation = 1;
        uint32_t prev = 0, next = 0;  // its host's list, by slot (0: none)
        RoutineHost* host = nullptr;  // null: in no host's list (stopped, or the slot is free)
        long stamp = 0;  // frame (or physics step) in which its wait began: the wait never ends in that one
        bool byHandle = false;  // filed by slot and generation (a timer, a physics step), not by address
    };
    /// A routine waiting for a physics step, by slot and generation (stale once it was stopped).
    struct Waiter {
        uint32_t slot;
        uint32_t generation;
    };
    /// A routine waiting for a clock to reach `until`, in a heap ordered by wake time.
    struct Timer {
        double until;
        uint64_t sequence;  // equal wake times wake in the order the waits began
        uint32_t slot;
        uint32_t generation;
        bool operator<(const Timer& o) const {  // earliest on top of a std heap
            return until != o.until ? until > o.until : sequence > o.sequence;
        }
    };

    Handle Live(uint32_t slot, uint32_t generation) const {
        const Slot& s = slots_[slot];
        return s.generation == generation ? s.routine : Handle{};
    }
    /// Whether the resumed routine waits this way again (and nothing else happened to it): one comparison
    /// of both bytes of its status.
    static bool StillWaits(Routine::promise_type::Status status, WaitKind kind) {
        uint16_t seen, waiting;
        const Routine::promise_type::Status again{kind, 0};
        std::memcpy(&seen, &status, sizeof seen);
        std::memcpy(&waiting, &again, sizeof waiting);
        return seen == waiting;
    }
    /// Resumes an innermost running routine, its wait noted as the next frame until it notes another.
    static void Resume(Handle innermost);
    /// Resumes a routine the scheduler filed by slot and generation, and settles it.
    void ResumeFiled(Handle outermost);
    /// After a resume that did not end in the same wait: lets parents of nested routines that returned go
    /// on, then frees the routine if it ended, or files it by its innermost routine's wait.
    void Settle(Handle resumed);
    /// Puts a routine that just suspended in the list of its wait.
    void File(Handle outermost);
    void StartTimer(std::vector<Timer>& heap, double until, uint32_t slot);
    /// Marks the routine stopped; frees it now if nothing else will (see the top of this file).
    void MarkStopped(Handle outermost);
    /// A routine ended: it leaves its host and its slot goes stale.
    void Retire(uint32_t slot);
    void Unlink(uint32_t slot);
    void ResumeTimers(std::vector<Timer>& heap, double now);
    /// The routines waiting for one kind of pass, each by its innermost running routine (the one to resume).
    struct WaitList {
        std::vector<Handle> waiting;  // walked by the pass, which alone changes it
        std::vector<Handle> joining;  // filed since its last pass began, in the order their waits began
    };
    /// Resumes, in order, the routines of the list whose wait began before `since` (and, waiting until a
    /// condition, whose condition holds); one that waits the same way again keeps its place, the others
    /// leave. Waits begun during the pass join behind it, for the next one.
    template <WaitKind kind>
    void Pass(WaitList& list, long since);
    /// The walk of a pass over [next, end): returns the end of the routines it kept, moved to the front.
    template <WaitKind kind>
    Handle* Walk(Handle* next, Handle* end);

    static inline RoutineScheduler* running_ = nullptr;  // set by a scheduler for its lifetime
    BlockPool frames_;  // first, so that it goes last, after every routine below
    RoutineClock clock_;
    WaitList nextFrame_, endOfFrame_, until_;
    std::vector<Waiter> fixedStep_;
    std::vector<Timer> seconds_, realtime_;
    uint64_t nextSequence_ = 0;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    // Reused between passes, so a frame allocates nothing.
    std::vector<Waiter> stepping_;
    std::vector<Timer> notYet_;
    size_t live_ = 0;
};

}  // namespace engine
