// The player's progress record: money, run state, owned characters and item counts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/platform/AtomicFile.h"
#include "game/core/OnGameData.h"
#include "game/core/RecordField.h"
#include "game/core/RecordFile.h"
#include "game/core/Value.h"

namespace game {

struct UserData {
    int32_t Currency = 1000;  ///< coins
    OnGameData onGameData;
    Dictionary items;       ///< characters and item counts, read through DataHelper
    Dictionary dictionary;  ///< kept for older saves; nothing writes it
    int32_t unlockCharacterPercent = 0;
    bool isActiveTransformSkill = false;

    /// The name whose Base64 form is the file stem.
    static constexpr std::string_view kLogicalName = "FileUserData";

    /// The stored fields, by the names they have in the file.
    static constexpr auto Fields() {
        return std::tuple{
            Field{"Currency", &UserData::Currency},
            Field{"onGameData", &UserData::onGameData},
            Field{"items", &UserData::items},
            Field{"dictionary", &UserData::dictionary},
            Field{"unlockCharacterPercent", &UserData::unlockCharacterPercent},
            Field{"isActiveTransformSkill", &UserData::isActiveTransformSkill},
        };
    }

    /// "RmlsZVVzZXJEYXRh.data", the file in the data folder.
    static std::string FileName();
    /// Replaces `data` with the record stored in `dir`, or with defaults when there is none or it is
    /// unusable (an unusable file is moved aside and logged; see LoadResult). Values no play can produce
    /// are repaired on the way (see Repair).
    static LoadResult Load(UserData& data, const std::filesystem::path& dir);
    /// Brings back what no play can produce, one log line each: negative progress to 0; negative coins,
    /// health or counters and a speed that is not a finite non-negative number to their defaults; a
    /// negative entry of `items` is removed, so its reader stores its own default. True if anything changed.
    bool Repair();
    /// Writes the record to its file in `dir` atomically; the old file stays on failure (logged).
    engine::IoResult Save(const std::filesystem::path& dir) const;

    bool operator==(const UserData&) const = default;
};

}  // namespace game
