// The device-wide record: settings, admin switches, first-launch flag, daily-gift bookkeeping, language.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/platform/AtomicFile.h"
#include "game/core/AdminData.h"
#include "game/core/RecordField.h"
#include "game/core/RecordFile.h"
#include "game/core/SettingData.h"
#include "game/core/Value.h"

namespace game {

struct GlobalData {
    AdminData admin;
    SettingData setting;
    bool IsFirstOpen = true;
    bool isNoAds = false;
    std::string startDate;
    int32_t SessionDuration = 0;
    int32_t SessionID = 0;
    std::string FirstVisited;
    Dictionary DailyGiftData;
    std::string LanguageVersion;
    /// The language chosen for the interface: a column of the text table, or a code ("en", which earlier
    /// versions stored for everyone) for its language; empty: follow the platform's language.
    std::string LanguageID;

    /// The name whose Base64 form is the file stem.
    static constexpr std::string_view kLogicalName = "FileGlobalData";

    /// The stored fields, by the names they have in the file.
    static constexpr auto Fields() {
        return std::tuple{
            Field{"admin", &GlobalData::admin},
            Field{"setting", &GlobalData::setting},
            Field{"IsFirstOpen", &GlobalData::IsFirstOpen},
            Field{"isNoAds", &GlobalData::isNoAds},
            Field{"startDate", &GlobalData::startDate},
            Field{"SessionDuration", &GlobalData::SessionDuration},
            Field{"SessionID", &GlobalData::SessionID},
            Field{"FirstVisited", &GlobalData::FirstVisited},
            Field{"DailyGiftData", &GlobalData::DailyGiftData},
            Field{"LanguageVersion", &GlobalData::LanguageVersion},
            Field{"LanguageID", &GlobalData::LanguageID},
        };
    }

    /// "RmlsZUdsb2JhbERhdGE=.data", the file in the data folder.
    static std::string FileName();
    /// Replaces `data` with the record stored in `dir`, or with defaults when there is none or it is
    /// unusable (an unusable file is moved aside and logged; see LoadResult).
    static LoadResult Load(GlobalData& data, const std::filesystem::path& dir);
    /// Writes the record to its file in `dir` atomically; the old file stays on failure (logged).
    engine::IoResult Save(const std::filesystem::path& dir) const;

    bool operator==(const GlobalData&) const = default;
};

}  // namespace game
