// Tester switches set from the admin panel, kept in the global record.
#pragma once

#include <tuple>

#include "game/core/RecordField.h"

namespace game {

struct AdminData {
    bool isAdmin = false;
    bool isDebug = false;
    bool testNotchDevices = false;
    bool isShowFPS = false;

    /// The stored fields, by the names they have in the file.
    static constexpr auto Fields() {
        return std::tuple{
            Field{"isAdmin", &AdminData::isAdmin},
            Field{"isDebug", &AdminData::isDebug},
            Field{"testNotchDevices", &AdminData::testNotchDevices},
            Field{"isShowFPS", &AdminData::isShowFPS},
        };
    }

    bool operator==(const AdminData&) const = default;
};

}  // namespace game
