// Records tuned by the remote configuration, with the values the game ships with.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct InterAdConfigs {
    bool Enable = true;
    int32_t DelayFirst = 70;
    int32_t DelayBetween = 30;
};

struct BloodObject {
    bool Enable = false;
    std::string VersionCheck = "0.2.1";
};

struct VersioningRemoteData {
    /// The update popup has no close button.
    bool ForceUpdate = false;
    /// Newest published version; newer than the running one offers the update popup.
    std::string LastVersion = "0.2.1";
};

}  // namespace game
