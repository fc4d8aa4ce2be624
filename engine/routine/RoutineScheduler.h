// Keeps the started routines and resumes each in the frame phase its wait belongs to. Waiting routines
// sit in one list per kind of wait (timed waits in heaps ordered by wake time), so a phase visits only the
// routines that may wake in it, and a frame in which nothing starts or stops allocates nothing.
//
// Within the pass after Update the kinds wake in this order: next frame, game-time seconds, real-time
// seconds, conditions; within a kind, in the order the waits began (timed ones by wake time first).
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

    /// The clocks waits read; the owner sets them as its frame advances.
    RoutineClock& Clock() { return waits_.clock; }

    /// Runs the routine to its first wait. The returned handle is stale if it already finished.
    RoutineHandle Start(RoutineHost& host, Routine routine);
    /// Stopping is safe from inside any routine, even the one stopped: a routine never resumes again
    /// after it was stopped, and its frame is freed as soon as it is no longer executing.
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

    RoutineEntry* Live(uint32_t slot, uint32_t generation) const {
        const Slot& s = slots_[slot];
        return s.generation == generation ? s.entry : nullptr;
    }
    void Resume(RoutineEntry& e);
    /// Marks the routine stopped; frees it at once unless it is executing.
    void MarkStopped(RoutineEntry& e);
    /// Forgets a routine that ended: its slot goes stale and its frame is freed.
    void Release(RoutineEntry& e);
    void Unlink(RoutineEntry& e);
    void ResumeTimers(std::vector<RoutineTimer>& heap, double now);

    RoutineWaits waits_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    // Reused between passes, so a frame allocates nothing.
    std::vector<RoutineWaiter> resuming_;
    std::vector<RoutineTimer> notYet_;
    size_t live_ = 0;
};

}  // namespace engine
