// Every stand-in for a phone SDK that the desktop build runs, and the bundle that hands them to the game,
// in one object: construct it before the engine and destroy it after.
#pragma once

#include <filesystem>

#include "adapters/FileAnalyticsService.h"
#include "adapters/FileAttribution.h"
#include "adapters/FileRemoteConfigService.h"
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
    /// `adFill` is how the simulated ad network fills its loads.
    DesktopServices(const Settings& settings, const std::filesystem::path& dataDir, SimulatedFill adFill);
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    FileAnalyticsService analytics;
    FileAttribution attribution{analytics};
    SimulatedAdMediation ads;
    FileRemoteConfigService remoteConfig;
    SimulatedPushService push;
    SimulatedSocialSdk social;
    SimulatedAdvertisingId advertisingId;
    SimulatedServiceDependencies serviceDependencies;

    /// The bundle the start-up scene hands to the game's managers: every stand-in above, and the log
    /// server's address from the settings.
    GameServices Bundle();

private:
    std::string logServerAddress_;
};

}  // namespace game
