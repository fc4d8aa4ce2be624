// Run and progression state of the player, kept in the user record.
#pragma once

#include <cstdint>
#include <tuple>

#include "game/core/RecordField.h"

namespace game {

struct OnGameData {
    int32_t ClearedStage = 0;
    int32_t Health = 2;
    float Speed = 5.0f;  ///< world units per second
    int32_t CurrentLevel = 0;
    int32_t CurrentLevelOnStage = 0;
    int32_t CurrentStage = 0;
    int32_t ClearedLevel = 0;
    int32_t ClearedMaxLevel = 0;
    int32_t ReviveCount = 0;
    int32_t RetryCount = 0;
    int32_t supportPick = -1;  ///< -1: no support item picked for the stage
    int32_t gunPick = 0;
    int32_t swordPick = 0;

    /// The stored fields, by the names they have in the file.
    static constexpr auto Fields() {
        return std::tuple{
            Field{"ClearedStage", &OnGameData::ClearedStage},
            Field{"Health", &OnGameData::Health},
            Field{"Speed", &OnGameData::Speed},
            Field{"CurrentLevel", &OnGameData::CurrentLevel},
            Field{"CurrentLevelOnStage", &OnGameData::CurrentLevelOnStage},
            Field{"CurrentStage", &OnGameData::CurrentStage},
            Field{"ClearedLevel", &OnGameData::ClearedLevel},
            Field{"ClearedMaxLevel", &OnGameData::ClearedMaxLevel},
            Field{"ReviveCount", &OnGameData::ReviveCount},
            Field{"RetryCount", &OnGameData::RetryCount},
            Field{"supportPick", &OnGameData::supportPick},
            Field{"gunPick", &OnGameData::gunPick},
            Field{"swordPick", &OnGameData::swordPick},
        };
    }

    bool operator==(const OnGameData&) const = default;
};

}  // namespace game
