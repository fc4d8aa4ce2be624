// Keeps the started routines and resumes each in the frame phase its wait belongs to. Routines are kept
// in one list per phase, so a phase visits only the routines that wait for it.
#pragma once

#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// The scheduler of the running engine (waits stamp its phase counter).
    static RoutineScheduler& Current();

    /// Runs the routine to its first wait. The returned handle is stale if it already finished.
    RoutineHandle Start(ObjectId host, Routine routine);
    /// Stopping is safe from inside any routine, even the one stopped: a routine never resumes again
    /// after it was stopped, and its frame is freed once it is no longer executing.
    void Stop(RoutineHandle handle);
    void StopAll(ObjectId host);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    /// One call per frame phase: resumes every routine whose wait of this kind is over.
    void ResumeFixedStep();
    void ResumeAfterUpdate();  // next frame, seconds, real-time seconds, until
    void ResumeEndOfFrame();

private:
    enum Phase { kFixedStep, kAfterUpdate, kEndOfFrame, kPhaseCount };

    template <class Ready>
    void ResumePhase(Phase phase, Ready&& ready);
    void Resume(RoutineEntry& e);
    /// Files a suspended routine under the phase of its wait.
    void Enqueue(RoutineEntry& e);
    void MarkStopped(RoutineEntry& e);
    void Sweep();

    std::vector<RoutineEntry*> entries_;  // each lives in its routine's frame
    std::vector<RoutineEntry*> waiting_[kPhaseCount];
    std::vector<RoutineEntry*> resuming_;  // reused between phases, so a frame allocates nothing
    uint64_t nextSerial_ = 1;
    int depth_ = 0;  // nested resumption (a routine starting another); sweep only at the outermost level
    bool anyEnded_ = false;  // something finished or was stopped since the last sweep
    RoutineScheduler* previous_;
};

}  // namespace engine
