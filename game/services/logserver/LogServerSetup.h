// Start-up wiring of the log-server client and of the services initializer that hands it the push token.
#pragma once

#include "game/content/Settings.h"
#include "game/services/analytics/IServiceDependencies.h"
#include "game/services/logserver/IAdvertisingId.h"

namespace game {

class LogServerSetup {
public:
    /// The log client asks `advertisingId` for the device id and the services initializer checks
    /// `dependencies`, until this object is destroyed; both must outlive it. Create it before the engine.
    LogServerSetup(IAdvertisingId& advertisingId, IServiceDependencies& dependencies);
    /// Closes the log-server connection (bounded) and forgets both sources.
    ~LogServerSetup();
    LogServerSetup(const LogServerSetup&) = delete;
    LogServerSetup& operator=(const LogServerSetup&) = delete;

    /// Adds the "ServicesInitializer" object (its dependency check starts at once) and the "NetStarter"
    /// object (it connects to `settings.logServer` on its first frame) to the scene being built, the
    /// start-up scene. Both survive scene changes.
    static void AddToScene(const Settings& settings);
};

}  // namespace game
