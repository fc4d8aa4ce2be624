// Every stand-in for a phone SDK that the desktop build runs, and its hand-over to the game, in one
// object: construct it before the engine and destroy it after.
#pragma once

#include <filesystem>

#include "adapters/FileAnalyticsService.h"
#include "adapters/FileRemoteConfigService.h"
#include "adapters/SimulatedPushService.h"
#include "adapters/SimulatedSocialSdk.h"
#include "game/content/Settings.h"
#include "game/services/notifications/NotificationSetup.h"
#include "game/services/remoteconfig/RemoteConfigSetup.h"
#include "game/services/social/SocialSetup.h"

namespace game {

class DesktopServices {
public:
    DesktopServices(const Settings& settings, const std::filesystem::path& dataDir);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    FileAnalyticsService analytics;
    FileRemoteConfigService remoteConfig;
    SimulatedPushService push;
    SimulatedSocialSdk social;

private:
    RemoteConfigSetup remoteConfigSetup_{remoteConfig};
    NotificationSetup notificationSetup_{push};
    SocialSetup socialSetup_{social};
};

}  // namespace game
