// Feeds arbitrary bytes to both roads of remote values: as the remote-configuration file, fetched and
// merged into every remote field by the real component on a running engine; and, when they form a JSON
// object, as an "sc_remote_config" record of the log server, stored in the preferences and read back.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzSupport.h"
#include "adapters/FileRemoteConfigService.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/BoundedJson.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/services/ServicesHolder.h"
#include "game/services/remoteconfig/RemoteConfig.h"
#include "game/services/remoteconfig/RemoteConfigManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& folder = fuzz::FreshFolder();
    const std::string_view text = fuzz::Text(data, size);
    fuzz::WriteFile(folder / "remote.json", text);

    game::FileRemoteConfigService service(folder / "remote.json");
    auto run = std::make_unique<engine::Engine>();
    engine::Application::Configure({.dataPath = folder});
    engine::Preferences::Shared().Open(folder / "preferences.json");
    game::ServicesHolder::AddToScene({.remoteConfig = &service});
    {
        auto* config = engine::GameObject::Create("RemoteConfig")->AddComponent<game::RemoteConfig>();
        config->InitRemoteConfig();
        // The completion reaches the main thread on the next drain, the merge on the one after.
        for (int frame = 0; frame < 3; ++frame)
            run->Step(1.0f / 60.0f);
        fuzz::Require(config->loaded);
    }

    const auto parsed = engine::net::BoundedJson::Parse(text);
    if (!parsed || !parsed.Value().is_object()) return 0;
    const nlohmann::json& message = parsed.Value();
    const auto member = [&](const char* name) {
        return message.contains(name) ? message[name] : nlohmann::json();
    };
    game::RemoteConfigManager::ApplyServerRecord(member("remoteConfigData"), member("mapKeyValue"));
    const game::RemoteConfigData applied = game::RemoteConfigManager::Config();
    // The next run reads the record back from the stored preferences.
    engine::Preferences::Shared().Save();
    run.reset();
    run = std::make_unique<engine::Engine>();
    engine::Preferences::Shared().Open(folder / "preferences.json");
    const game::RemoteConfigData stored = game::RemoteConfigManager::Config();
    fuzz::Require(stored.isActiveTransform == applied.isActiveTransform);
    fuzz::Require(stored.coinUpdateLevelBase == applied.coinUpdateLevelBase ||
                  (stored.coinUpdateLevelBase != stored.coinUpdateLevelBase &&
                   applied.coinUpdateLevelBase != applied.coinUpdateLevelBase));
    return 0;
}
