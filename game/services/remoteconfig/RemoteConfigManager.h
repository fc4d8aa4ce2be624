// The log server's remote record: the last one it sent, kept in stored preferences across launches.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/services/remoteconfig/RemoteConfigRecords.h"

namespace game {

class RemoteConfigManager {
public:
    /// Stored-preference key; the value is the record as JSON text.
    static constexpr std::string_view REMOTE_CONFIG_KEY = "nimbus_sc_remote_config";

    /// The server record: the cached one, else the stored one, else the defaults (which are then stored).
    /// An unreadable stored value is logged and replaced by the defaults.
    static RemoteConfigData Config();
    /// Caches the record and stores it as JSON under REMOTE_CONFIG_KEY (written with the preferences).
    static void SetConfig(const RemoteConfigData& data);

    /// Handles "sc_remote_config": the message's `remoteConfigData` object is read into a record (missing
    /// or mistyped members keep their defaults), filled from `mapKeyValue` (DictionaryUtils::Decode), then
    /// stored as Config. Input of the wrong shape is logged and never throws.
    static void ApplyServerRecord(const nlohmann::json& remoteConfigData, const nlohmann::json& mapKeyValue);

private:
    /// This run's copy of the stored record, once read or set.
    static std::optional<RemoteConfigData>& Cached();
};

}  // namespace game
