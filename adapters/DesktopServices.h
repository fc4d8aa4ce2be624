// Every stand-in for a phone SDK that the desktop build runs, and the bundle that hands them to the game,
// in one object: construct it before the engine and destroy it after. They share one service simulation,
// so a run with the same seed hears the same answers in the same frames.
#pragma once

#include <filesystem>

#include "adapters/FileAnalyticsService.h"
#include "adapters/FileAttribution.h"
#include "adapters/FileRemoteConfigService.h"
#include "adapters/ServiceSimulation.h"
#include "adapters/SimulatedAdMediation.h"
#include "adapters/SimulatedAdvertisingId.h"
#include "adapters/SimulatedPushService.h"
#include "adapters/SimulatedServiceDependencies.h"
#include "adapters/SimulatedSocialSdk.h"
#include "game/content/Settings.h"
#include "game/services/GameServices.h"

namespace game {

class DesktopServices {
public:
    /// `adFill` is how the simulated ad network fills its loads; `seed` is the run's (--seed).
    DesktopServices(const Settings& settings, const std::filesystem::path& dataDir, SimulatedFill adFill,
                    uint64_t seed);
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    ServiceSimulation simulation;
    FileAnalyticsService analytics;
    FileAttribution attribution{analytics};
    SimulatedAdMediation ads;
    FileRemoteConfigService remoteConfig;
    SimulatedPushService push{&simulation};
    SimulatedSocialSdk social{&simulation};
    SimulatedAdvertisingId advertisingId{{}, &simulation};
    SimulatedServiceDependencies serviceDependencies{DependencyStatus::Available, &simulation};

    /// Adds the systems the stand-ins run on (the simulation, the ad network) to `engine`.
    void AddSystemsTo(engine::Engine& engine);

    /// The bundle the start-up scene hands to the game's managers: every stand-in above, and the log
    /// server's address from the settings.
    GameServices Bundle();

private:
    std::string logServerAddress_;
};

}  // namespace game
