// The outside services the game talks to, handed over as one bundle when the start-up scene is built: the
// desktop build's stand-ins (adapters/DesktopServices) or a phone build's SDK bindings. Each member is the
// contract a service folder of game/services defines. The owner keeps them alive for the whole run, longer
// than the engine. A service left null is off: its manager says so in the debug log and carries on.
#pragma once

#include <string>

namespace game {

class IAdMediation;
class IAdvertisingId;
class IAnalyticsService;
class IAttribution;
class IPushService;
class IRemoteConfigService;
class IServiceDependencies;
class ISocialSdk;

struct GameServices {
    IAdMediation* ads = nullptr;
    IAttribution* attribution = nullptr;
    IAnalyticsService* analytics = nullptr;
    /// The analytics and messaging services' dependency check, which gates both.
    IServiceDependencies* dependencies = nullptr;
    IRemoteConfigService* remoteConfig = nullptr;
    IPushService* push = nullptr;
    ISocialSdk* social = nullptr;
    /// The platform's advertising identifier, the log server's device id.
    IAdvertisingId* advertisingId = nullptr;
    /// Where the log-server client connects, "ws://host:12244/publish/" (the trailing slash matters);
    /// empty keeps the client off.
    std::string logServerAddress{};
};

}  // namespace game
