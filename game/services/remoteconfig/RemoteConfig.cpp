/*
 * Runs InitRemoteConfig when DataManager reports its data loaded, and drops that subscription on
 * destruction.
 */
#include "game/services/remoteconfig/RemoteConfig.h"

#include "game/core/DataManager.h"

namespace game {

void RemoteConfig::SingletonAwake() {
    const engine::Ref<RemoteConfig> self(this);
    dataLoadedToken_ = DataManager::instance()->onLoaded.Add([self] {
        if (RemoteConfig* config = self.Get()) config->InitRemoteConfig();
    });
}

void RemoteConfig::OnDestroy() {
    if (DataManager* data = DataManager::existing(); data && dataLoadedToken_)
        data->onLoaded.Remove(dataLoadedToken_);
    dataLoadedToken_ = 0;
    RemoteConfigSDK::OnDestroy();
}

void RemoteConfig::EndLoad(bool /*isNew*/) {
    if (loaded) return;
    // Handlers run while `loaded` is still false; once it is set, further calls return above
    // without notifying again.
    onLoaded.Invoke();
    loaded = true;
}

}  // namespace game
