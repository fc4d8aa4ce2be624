// Social-network SDK of the desktop build: initialises after a frame (or fails when told to) and counts
// the activation reports.
#pragma once

#include <functional>

#include "game/services/social/ISocialSdk.h"

namespace game {

/// Main thread only.
class SimulatedSocialSdk : public ISocialSdk {
public:
    /// Later initialisations end without the SDK coming up.
    void SetFailInit(bool fail) { failInit_ = fail; }
    int InitCount() const { return initCount_; }
    int ActivateAppCount() const { return activateAppCount_; }

    bool IsInitialized() const override { return initialized_; }
    /// Completes on the main thread during the next frame (at once when no engine runs).
    void Init(std::function<void()> onInitComplete, HideAppCallback onHideApp) override;
    void ActivateApp() override { ++activateAppCount_; }

private:
    bool failInit_ = false;
    bool initialized_ = false;
    int initCount_ = 0;
    int activateAppCount_ = 0;
};

}  // namespace game
