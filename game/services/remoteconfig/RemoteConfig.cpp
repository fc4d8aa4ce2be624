#include "game/services/remoteconfig/RemoteConfig.h"

namespace game {

void RemoteConfig::EndLoad(bool /*isNew*/) {
    if (loaded) return;
    onLoaded.Invoke();
    loaded = true;
}

}  // namespace game
