/*
 * Answers each dependency check with the status in force when it was asked: the status is copied
 * under the lock, so a later SetStatus doesn't change an answer on its way. Threads started for
 * answers are joined in the destructor.
 */
#include "adapters/SimulatedServiceDependencies.h"

namespace game {

SimulatedServiceDependencies::~SimulatedServiceDependencies() {
    std::lock_guard lock(mutex_);
    for (std::thread& t : answers_)
        if (t.joinable()) t.join();
}

void SimulatedServiceDependencies::SetStatus(DependencyStatus status) {
    std::lock_guard lock(mutex_);
    status_ = status;
}

void SimulatedServiceDependencies::CheckAndFixDependenciesAsync(Callback done) {
    std::lock_guard lock(mutex_);
    const DependencyStatus status = status_;
    if (simulation_) {
        simulation_->After(kAnswerSeconds, [status, done = std::move(done)] {
            if (done) done(status);
        });
        return;
    }
    answers_.emplace_back([status, done = std::move(done)] {
        if (done) done(status);
    });
}

}  // namespace game
