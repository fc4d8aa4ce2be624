// Keeps the started routines and resumes each in the frame phase its wait belongs to. Waiting routines
// sit in one list per kind of wait (timed waits in heaps ordered by wake time), so a phase visits only the
// routines that may wake in it, and a frame in which nothing starts or stops allocates nothing. A routine
// only notes what it waits for as it suspends; the scheduler files it right after, and one that waits
// the same way again keeps its place in the list.
//
// Within the pass after Update the kinds wake in this order: next frame, game-time seconds, real-time
// seconds, conditions; within a kind, in the order the waits began (timed ones by wake time first).
//
// The lists walked every frame (next frame, end of frame, conditions) hold the routines themselves: a
// routine stopped while it waits there is freed when that list is next walked, within the frame. The
// others (timers, physics steps, which may not come for a long while) name routines by slot and
// generation, so a routine stopped while it waits there is freed at once.
//
// A routine's frame holds only what its resume touches; its slot in the scheduler's table holds the rest
// (its host's list, the stamp of its wait), so walking ten thousand waiting routines reads one block of
// memory per routine.
#pragma once

#include <cstddef>
#include <vector>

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
    /// The wait the routine noted as it suspended last (its innermost running routine's).
    static const Routine::promise_type& WaitOf(Handle routine) { return routine.promise().link.promise(); }
    /// Resumes the routine's innermost running routine.
    static void Resume(Handle routine);
    /// Resumes a routine the scheduler filed by slot and generation, and settles it.
    void ResumeFiled(Handle routine);
    /// After a resume: frees a routine that ended, files one that waits.
    void Settle(Handle routine);
    /// Puts a routine that just suspended in the list of its wait.
    void File(Handle routine);
    void StartTimer(std::vector<Timer>& heap, double until, uint32_t slot);
    /// Marks the routine stopped; frees it now if nothing else will (see the top of this file).
    void MarkStopped(Handle routine);
    /// A routine ended: it leaves its host and its slot goes stale.
    void Retire(uint32_t slot);
    void Unlink(uint32_t slot);
    void ResumeTimers(std::vector<Timer>& heap, double now);
    /// The routines waiting for one kind of pass, by address.
    struct WaitList {
        std::vector<Handle> waiting;  // walked by the pass, which alone changes it
        std::vector<Handle> joining;  // filed since its last pass began, in the order their waits began
    };
    /// Resumes, in order, the routines of the list whose wait began before `since` and that are `ready`;
    /// one that waits the same way again keeps its place, the others leave. Waits begun during the pass
    /// join behind it, for the next one.
    template <WaitKind kind, class Ready>
    void Pass(WaitList& list, long since, Ready&& isReady);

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
