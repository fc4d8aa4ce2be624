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
    struct Slot {
        RoutineEntry* entry = nullptr;
        uint32_t generation = 1;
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

    RoutineEntry* Live(uint32_t slot, uint32_t generation) const {
        const Slot& s = slots_[slot];
        return s.generation == generation ? s.entry : nullptr;
    }
    /// After a resume: frees a routine that ended, files one that waits.
    void Settle(RoutineEntry& e);
    /// Puts a routine that just suspended in the list of its wait.
    void File(RoutineEntry& e);
    void StartTimer(std::vector<Timer>& heap, double until, RoutineEntry& e);
    /// Marks the routine stopped; frees it now if nothing else will (see the top of this file).
    void MarkStopped(RoutineEntry& e);
    /// A routine ended: it leaves its host and its slot goes stale.
    void Retire(RoutineEntry& e);
    static void Free(RoutineEntry& e);
    static void Unlink(RoutineEntry& e);
    void ResumeTimers(std::vector<Timer>& heap, double now);
    /// Resumes, in order, the routines of `list` that are `ready` (and whose wait began before `now`);
    /// one that waits the same way again keeps its place, the others leave. Waits begun during the pass
    /// join at the end, for the next one.
    template <class Ready>
    void Pass(std::vector<RoutineEntry*>& list, WaitKind kind, long now, Ready&& ready);

    RoutineClock clock_;
    std::vector<RoutineEntry*> nextFrame_, endOfFrame_, until_;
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
