// Social-network SDK of the desktop build: initialises after a frame (or fails when told to) and counts
// the activation reports.
#pragma once

#include <functional>

#include "adapters/ServiceSimulation.h"
#include "game/services/social/ISocialSdk.h"

namespace game {

/// Main thread only.
class SimulatedSocialSdk : public ISocialSdk {
public:
    /// Seconds of game time a simulated initialisation takes.
    static constexpr float kInitSeconds = 0.1f;

    /// `simulation` (may be null) must outlive this object.
    explicit SimulatedSocialSdk(ServiceSimulation* simulation = nullptr) : simulation_(simulation) {}

    /// Later initialisations end without the SDK coming up.
    void SetFailInit(bool fail) { failInit_ = fail; }
    int InitCount() const { return initCount_; }
    int ActivateAppCount() const { return activateAppCount_; }

    bool IsInitialized() const override { return initialized_; }
    /// Completes on the main thread: kInitSeconds later in a simulated run, else during the next frame (at
    /// once when no engine runs).
    void Init(std::function<void()> onInitComplete, HideAppCallback onHideApp) override;
    void ActivateApp() override { ++activateAppCount_; }

private:
    ServiceSimulation* simulation_;
    bool failInit_ = false;
    bool initialized_ = false;
    int initCount_ = 0;
    int activateAppCount_ = 0;
};

}  // namespace game
