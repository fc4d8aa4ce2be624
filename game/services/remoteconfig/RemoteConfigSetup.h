// Start-up wiring of the remote configuration: hands the service to the game for this object's lifetime.
#pragma once

#include "game/services/remoteconfig/IRemoteConfigService.h"

namespace game {

class RemoteConfigSetup {
public:
    /// RemoteConfig fetches from `service` until this object is destroyed; `service` must outlive it.
    explicit RemoteConfigSetup(IRemoteConfigService& service);
    ~RemoteConfigSetup();
    RemoteConfigSetup(const RemoteConfigSetup&) = delete;
    RemoteConfigSetup& operator=(const RemoteConfigSetup&) = delete;
};

}  // namespace game
