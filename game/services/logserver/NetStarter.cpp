#include "game/services/logserver/NetStarter.h"

#include "engine/base/Log.h"
#include "engine/net/Url.h"
#include "game/services/logserver/NetManager.h"

namespace game {

void NetStarter::Start() {
    if (Instance() != this) return;  // a copy from a reloaded scene, about to go
    if (uri.empty()) {
        engine::Log::Info(
            "No log server address is set (--log-server or \"logServer\" in the settings); "
            "the log-server client stays off");
        return;
    }
    // The address may carry a token in its query, so the log shows it without one.
    const auto parsed = engine::net::Url::Parse(uri);
    engine::Log::Info("Start Connect With: " +
                      (parsed ? parsed.Value().Redacted() : std::string("(an invalid address)")));
    NetManager& net = NetManager::Instance();
    net.Start(uri);
    started_ = true;
    net.RequestDeviceId(false);
}

void NetStarter::OnDestroy() {
    if (started_) NetManager::Instance().Shutdown();
    started_ = false;
}

}  // namespace game
