// Every stand-in for a phone SDK that the desktop build runs, and its hand-over to the game, in one
// object: construct it before the engine and destroy it after.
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
#include "game/scenes/GameServices.h"
#include "game/services/logserver/LogServerSetup.h"
#include "game/services/notifications/NotificationSetup.h"
#include "game/services/remoteconfig/RemoteConfigSetup.h"
#include "game/services/social/SocialSetup.h"

namespace game {

class DesktopServices {
public:
    /// `adFill` is how the simulated ad network fills its loads.
    DesktopServices(const Settings& settings, const std::filesystem::path& dataDir, SimulatedFill adFill);
    ~DesktopServices();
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

    /// What the scene builders hand to the game's start-up objects.
    GameServices ForScenes() { return {&ads, &attribution}; }

private:
    RemoteConfigSetup remoteConfigSetup_{remoteConfig};
    NotificationSetup notificationSetup_{push};
    SocialSetup socialSetup_{social};
    LogServerSetup logServerSetup_{advertisingId, serviceDependencies};
};

}  // namespace game
