// Keeps the started routines and resumes each in the frame phase its wait belongs to.
#pragma once

#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

struct RoutineEntry {
    uint64_t serial = 0;
    ObjectId host;
    Routine::Handle root;
    Routine::Handle current;  // innermost running routine (a nested one while it runs)
    bool running = false;
    bool finished = false;
    bool stopped = false;
};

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

    long PhaseStamp() const { return phaseStamp_; }

private:
    template <class Ready>
    void ResumeWhere(Ready&& ready);
    void Resume(RoutineEntry& e);
    void Sweep();

    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    uint64_t nextSerial_ = 1;
    long phaseStamp_ = 0;
    int depth_ = 0;  // nested resumption (a routine starting another); sweep only at the outermost level
    RoutineScheduler* previous_;
};

}  // namespace engine
