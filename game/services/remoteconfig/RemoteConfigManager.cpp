#include "game/services/remoteconfig/RemoteConfigManager.h"

#include "engine/base/Log.h"
#include "engine/net/BoundedJson.h"
#include "engine/platform/Preferences.h"
#include "game/core/GameContext.h"
#include "game/core/RecordCodec.h"
#include "game/services/remoteconfig/DictionaryUtils.h"
#include "game/services/remoteconfig/RemoteConfigUtils.h"

namespace game {

std::optional<RemoteConfigData>& RemoteConfigManager::Cached() {
    return GameContext<std::optional<RemoteConfigData>>();
}

RemoteConfigData RemoteConfigManager::Config() {
    std::optional<RemoteConfigData>& cached = Cached();
    if (cached) return *cached;
    engine::Preferences& prefs = engine::Preferences::Shared();
    if (prefs.HasKey(REMOTE_CONFIG_KEY)) {
        const engine::Result<nlohmann::json> stored =
            RemoteConfigUtils::ParseObject(prefs.GetString(REMOTE_CONFIG_KEY));
        if (stored) {
            RemoteConfigData data;
            cached = DictionaryUtils::Decode(data, *stored);
            return *cached;
        }
        engine::Log::Warning("The stored server remote configuration is unreadable (" + stored.Error() +
                             "); using the defaults");
    }
    SetConfig(RemoteConfigData{});
    return *cached;
}

void RemoteConfigManager::SetConfig(const RemoteConfigData& data) {
    Cached() = data;
    engine::Preferences::Shared().SetString(REMOTE_CONFIG_KEY,
                                            engine::net::BoundedJson::Dump(RecordCodec::ToMap(data)));
}

void RemoteConfigManager::ApplyServerRecord(const nlohmann::json& remoteConfigData,
                                            const nlohmann::json& mapKeyValue) {
    // Checked before anything is written, so a rejected message leaves the current record alone.
    // Null passes and simply adds nothing.
    if (!mapKeyValue.is_object() && !mapKeyValue.is_null()) {
        engine::Log::Warning(std::string("sc_remote_config: mapKeyValue is a JSON ") +
                             mapKeyValue.type_name() + ", not an object; the message is ignored");
        return;
    }
    // Starts from the defaults, not from cached_, so values from an earlier message do not carry
    // over.
    RemoteConfigData data;
    if (remoteConfigData.is_object())
        DictionaryUtils::Decode(data, remoteConfigData);
    else if (!remoteConfigData.is_null())
        engine::Log::Warning(std::string("sc_remote_config: remoteConfigData is a JSON ") +
                             remoteConfigData.type_name() + ", not an object; starting from the defaults");
    if (mapKeyValue.is_object()) DictionaryUtils::Decode(data, mapKeyValue);
    SetConfig(data);
}

}  // namespace game
