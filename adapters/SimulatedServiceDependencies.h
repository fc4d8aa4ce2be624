// Dependency check of the desktop build: answers with a status chosen at start-up (available by default).
// In a run it answers through the service simulation; on its own it answers from a thread, as the phone
// services do, so a test exercises the game's hand-over to the main thread.
#pragma once

#include <mutex>
#include <thread>
#include <vector>

#include "adapters/ServiceSimulation.h"
#include "game/services/analytics/IServiceDependencies.h"

namespace game {

class SimulatedServiceDependencies : public IServiceDependencies {
public:
    /// Seconds of game time a simulated check takes.
    static constexpr float kAnswerSeconds = 0.1f;

    /// `simulation` (may be null, then a thread answers) must outlive this object.
    explicit SimulatedServiceDependencies(DependencyStatus status = DependencyStatus::Available,
                                          ServiceSimulation* simulation = nullptr)
        : simulation_(simulation), status_(status) {}
    /// Waits for the answers still being given.
    ~SimulatedServiceDependencies() override;

    /// The status of later checks.
    void SetStatus(DependencyStatus status);
    /// Answers on the main thread kAnswerSeconds later, or at once on a short-lived thread of its own.
    void CheckAndFixDependenciesAsync(Callback done) override;

private:
    ServiceSimulation* simulation_;
    std::mutex mutex_;
    DependencyStatus status_;
    std::vector<std::thread> answers_;
};

}  // namespace game
