#include "game/core/DailyGiftHelper.h"

#include <chrono>

#include "engine/base/Log.h"
#include "game/core/CalendarClock.h"
#include "game/core/DataHelper.h"
#include "game/core/DataManager.h"
#include "game/core/StringExtensions.h"

namespace game {
namespace {

constexpr const char* kStartDateKey = "DailyGiftStartDate";
constexpr const char* kReceivedKey = "DailyGiftDayRecieved_";

Dictionary& Store() {
    return DataManager::instance()->globalData.DailyGiftData;
}

/// A start date that makes today day 1: this time yesterday.
std::string StartForToday() {
    return CalendarClock::Format(CalendarClock::Now() - std::chrono::days{1});
}

}  // namespace

std::string DailyGiftHelper::GetDailyGiftStartDate() {
    std::string stored = DataHelper::GetString(Store(), kStartDateKey, "");
    if (!stored.empty()) return stored;
    std::string start = StartForToday();
    SetDailyGiftStartDate(start);
    return start;
}

void DailyGiftHelper::SetDailyGiftStartDate(std::string val) {
    DataHelper::SetString(Store(), kStartDateKey, std::move(val));
}

int DailyGiftHelper::GetCurrentDayDailyGift() {
    using namespace std::chrono;
    const std::string stored = GetDailyGiftStartDate();
    std::optional<sys_seconds> start = StringExtensions::TryParseDateTime(stored);
    if (!start) {
        // Falling back to yesterday on every call would make every day day 1 for ever: start again.
        const std::string restart = StartForToday();
        engine::Log::Warning("Daily gift: the stored start date \"" + stored.substr(0, 64) +
                             "\" cannot be read; the calendar starts again today (" + restart +
                             " is its start), the days already claimed stay claimed");
        SetDailyGiftStartDate(restart);
        start = StringExtensions::TryParseDateTime(restart);
    }
    // Both are wall-clock readings, so a 23- or 25-hour day still counts as one.
    const auto sinceStartMidnight = CalendarClock::Now() - floor<days>(*start);
    const auto n = static_cast<int>(duration_cast<days>(sinceStartMidnight).count());  // towards zero
    return n < 0 ? -1 : n;
}

void DailyGiftHelper::SetRecivedDailyGift(int day) {
    DataHelper::SetBool(Store(), kReceivedKey + std::to_string(day), true);
}

bool DailyGiftHelper::GetRecivedDailyGift(int day) {
    return DataHelper::GetBool(Store(), kReceivedKey + std::to_string(day), false);
}

}  // namespace game
