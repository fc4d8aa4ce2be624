// The player's sound, music and vibration switches, kept in the global record.
#pragma once

#include <tuple>

#include "game/core/RecordField.h"

namespace game {

struct SettingData {
    bool isSoundOn = true;
    bool isMusicOn = true;
    bool isVibrate = true;

    /// The stored fields, by the names they have in the file.
    static constexpr auto Fields() {
        return std::tuple{
            Field{"isSoundOn", &SettingData::isSoundOn},
            Field{"isMusicOn", &SettingData::isMusicOn},
            Field{"isVibrate", &SettingData::isVibrate},
        };
    }

    bool operator==(const SettingData&) const = default;
};

}  // namespace game
