/*
 * Lends the log client and the services initializer their outside sources for the lifetime of one
 * object, and creates their scene objects.
 */
#include "game/services/logserver/LogServerSetup.h"

#include "engine/core/GameObject.h"
#include "game/services/analytics/ServicesInitializer.h"
#include "game/services/logserver/NetManager.h"
#include "game/services/logserver/NetStarter.h"

namespace game {

LogServerSetup::LogServerSetup(IAdvertisingId& advertisingId, IServiceDependencies& dependencies) {
    NetManager::SetAdvertisingId(&advertisingId);
    ServicesInitializer::SetDependencies(&dependencies);
}

LogServerSetup::~LogServerSetup() {
    // Shut down first, while the advertising id source is still set.
    NetManager::Instance().Shutdown();
    NetManager::SetAdvertisingId(nullptr);
    ServicesInitializer::SetDependencies(nullptr);
}

void LogServerSetup::AddToScene(const Settings& settings) {
    engine::GameObject::Create("ServicesInitializer")->AddComponent<ServicesInitializer>();
    // The address is set right after the component is added, before the first frame uses it.
    engine::GameObject::Create("NetStarter")->AddComponent<NetStarter>()->uri = settings.logServer;
}

}  // namespace game
