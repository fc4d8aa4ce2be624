// Records tuned by the remote configuration, with the values the game ships with. Each record lists its
// fields once (`Fields()`), and that one table drives both the merge of remote values and CastToClass.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "game/core/RecordField.h"

namespace game {

struct InterAdConfigs {
    bool Enable = true;
    int32_t DelayFirst = 70;
    int32_t DelayBetween = 30;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"Enable", &InterAdConfigs::Enable},
            Field{"DelayFirst", &InterAdConfigs::DelayFirst},
            Field{"DelayBetween", &InterAdConfigs::DelayBetween},
        };
    }
    bool operator==(const InterAdConfigs&) const = default;
};

struct BloodObject {
    bool Enable = false;
    std::string VersionCheck = "0.2.1";

    static constexpr auto Fields() {
        return std::tuple{
            Field{"Enable", &BloodObject::Enable},
            Field{"VersionCheck", &BloodObject::VersionCheck},
        };
    }
    bool operator==(const BloodObject&) const = default;
};

struct VersioningRemoteData {
    /// The update popup has no close button.
    bool ForceUpdate = false;
    /// Newest published version; newer than the running one offers the update popup.
    std::string LastVersion = "0.2.1";

    static constexpr auto Fields() {
        return std::tuple{
            Field{"ForceUpdate", &VersioningRemoteData::ForceUpdate},
            Field{"LastVersion", &VersioningRemoteData::LastVersion},
        };
    }
    bool operator==(const VersioningRemoteData&) const = default;
};

/// The log server's own small record ("sc_remote_config"), kept in stored preferences.
struct RemoteConfigData {
    /// Not read by this game.
    float coinUpdateLevelBase = 0;
    /// Whether the player controller gets its special transform.
    bool isActiveTransform = true;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"coinUpdateLevelBase", &RemoteConfigData::coinUpdateLevelBase},
            Field{"isActiveTransform", &RemoteConfigData::isActiveTransform},
        };
    }
    bool operator==(const RemoteConfigData&) const = default;
};

}  // namespace game
