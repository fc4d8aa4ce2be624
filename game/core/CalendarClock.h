// The device's clock as the calendar features read it (the daily gift's day numbers). One source for the
// whole run, chosen at start-up: the device's own clock in a window or a run paced to the wall clock, a
// simulated one everywhere else, so that a headless run and every test keep the same days on every run.
// The simulated clock starts from a fixed local date (or the tester's --clock) and advances with the
// run's unscaled game time. Instants are read in the process's local time zone (TZ), daylight-saving
// changes included.
#pragma once

#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace game {

class CalendarClock {
public:
    /// A local wall-clock reading (date and time as the device shows them), kept in a sys_seconds
    /// with no zone applied: the form StringExtensions::ConvertToDateTime reads stored dates into.
    using Reading = std::chrono::sys_seconds;
    /// The current instant, seconds since the epoch.
    using Source = std::function<std::time_t()>;

    /// Where a simulated clock starts unless told otherwise: a fixed local date.
    static constexpr std::string_view kDefaultStart = "2027-01-04 10:00:00";

    /// Now, as the device shows it.
    static Reading Now();
    /// Makes `source` this run's clock (needs a running engine).
    static void Use(Source source);

    /// The device's own clock.
    static Source System();
    /// A clock that shows `start` (local) when the run begins and advances with its unscaled game time.
    static Source Simulated(Reading start);

    /// The local reading of `instant`.
    static Reading LocalReading(std::time_t instant);
    /// The instant the local reading `local` stands for; a reading that a daylight-saving change skips
    /// or repeats is taken as the C library's mktime takes it.
    static std::time_t InstantOf(Reading local);
    /// "yyyy-MM-dd HH:mm:ss" (24-hour clock).
    static std::string Format(Reading local);
};

}  // namespace game
