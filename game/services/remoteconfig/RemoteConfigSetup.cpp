#include "game/services/remoteconfig/RemoteConfigSetup.h"

#include "game/services/remoteconfig/RemoteConfigManager.h"
#include "game/services/remoteconfig/RemoteConfigSDK.h"

namespace game {

RemoteConfigSetup::RemoteConfigSetup(IRemoteConfigService& service) {
    RemoteConfigSDKBase::SetService(&service);
    // The stored server record belongs to the preferences opened for this run.
    RemoteConfigManager::ResetCache();
}

RemoteConfigSetup::~RemoteConfigSetup() {
    RemoteConfigSDKBase::SetService(nullptr);
}

}  // namespace game
