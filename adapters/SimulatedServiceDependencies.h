// Dependency check of the desktop build: answers with a status chosen at start-up (available by default),
// from its own thread as the phone services do, so the game's hand-over to the main thread is exercised.
#pragma once

#include <mutex>
#include <thread>
#include <vector>

#include "game/services/analytics/IServiceDependencies.h"

namespace game {

class SimulatedServiceDependencies : public IServiceDependencies {
public:
    explicit SimulatedServiceDependencies(DependencyStatus status = DependencyStatus::Available)
        : status_(status) {}
    /// Waits for the answers still being given.
    ~SimulatedServiceDependencies() override;

    /// The status of later checks.
    void SetStatus(DependencyStatus status);
    /// Answers on a short-lived thread of its own.
    void CheckAndFixDependenciesAsync(Callback done) override;

private:
    std::mutex mutex_;
    DependencyStatus status_;
    std::vector<std::thread> answers_;
};

}  // namespace game
