#include "game/core/CalendarClock.h"

#include <cstdio>
#include <optional>

#include "engine/core/Time.h"
#include "game/core/GameContext.h"
#include "game/core/StringExtensions.h"

namespace game {
namespace {

struct ClockSource {
    std::optional<CalendarClock::Source> source;
};

}  // namespace

CalendarClock::Reading CalendarClock::Now() {
    ClockSource& run = GameContext<ClockSource>();
    if (!run.source) run.source = Simulated(*StringExtensions::TryParseDateTime(kDefaultStart));
    return LocalReading((*run.source)());
}

void CalendarClock::Use(Source source) {
    GameContext<ClockSource>().source = std::move(source);
}

CalendarClock::Source CalendarClock::System() {
    return [] { return std::time(nullptr); };
}

CalendarClock::Source CalendarClock::Simulated(Reading start) {
    return
        [start = InstantOf(start)] { return start + static_cast<std::time_t>(engine::Time::unscaledTime()); };
}

CalendarClock::Reading CalendarClock::LocalReading(std::time_t instant) {
    using namespace std::chrono;
    std::tm local{};
    if (!localtime_r(&instant, &local)) return Reading{seconds{instant}};
    const year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                              day{static_cast<unsigned>(local.tm_mday)}};
    return sys_days{date} + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

std::time_t CalendarClock::InstantOf(Reading local) {
    using namespace std::chrono;
    const sys_days date = floor<days>(local);
    const year_month_day ymd{date};
    const hh_mm_ss time{local - date};
    std::tm tm{};
    tm.tm_year = static_cast<int>(ymd.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
    tm.tm_hour = static_cast<int>(time.hours().count());
    tm.tm_min = static_cast<int>(time.minutes().count());
    tm.tm_sec = static_cast<int>(time.seconds().count());
    tm.tm_isdst = -1;  // the zone's rules say whether summer time applies
    return std::mktime(&tm);
}

std::string CalendarClock::Format(Reading local) {
    using namespace std::chrono;
    const sys_days date = floor<days>(local);
    const year_month_day ymd{date};
    const hh_mm_ss time{local - date};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

}  // namespace game
