// The daily gift's day numbers on the device's local calendar: midnights passed since the start date, in a
// time zone with daylight-saving changes, and the two mends of a calendar that cannot answer: a clock set
// back before the start, and a stored start date that cannot be read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "game/GameFixture.h"
#include "game/core/CalendarClock.h"
#include "game/core/DailyGiftHelper.h"
#include "game/core/DataHelper.h"
#include "game/core/StringExtensions.h"
#include "support/LogCapture.h"

namespace game {
namespace {

/// The process's time zone for one test, restored after it.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};

CalendarClock::Reading Reading(const std::string& text) {
    const auto reading = StringExtensions::TryParseDateTime(text);
    EXPECT_TRUE(reading) << text;
    return reading.value_or(CalendarClock::Reading{});
}

class DailyGiftCalendarTest : public gametest::GameTest {
protected:
    /// Berlin: summer time from 2027-03-28 02:00 to 2027-10-31 03:00.
    TimeZone berlin{"Europe/Berlin"};
    std::time_t now = 0;

    DailyGiftCalendarTest() {
        CalendarClock::Use([this] { return now; });
    }
    void SetNow(const std::string& local) { now = CalendarClock::InstantOf(Reading(local)); }
    static Dictionary& Store() { return DataManager::instance()->globalData.DailyGiftData; }
};

TEST_F(DailyGiftCalendarTest, DaysAreMidnightsPassedOnTheLocalCalendar) {
    struct Case {
        const char* what;
        const char* start;  // stored start date
        const char* now;
        int day;
    } cases[] = {
        {"the start's next day", "2027-02-28 10:00:00", "2027-03-01 10:00", 1},
        {"one minute before midnight", "2027-02-28 10:00:00", "2027-03-01 23:59", 1},
        {"one minute after midnight", "2027-02-28 10:00:00", "2027-03-02 00:01", 2},
        {"day 9", "2027-02-28 10:00:00", "2027-03-09 08:00", 9},
        {"days skipped count all the same", "2027-02-28 10:00:00", "2027-03-06 21:00", 6},
        {"across a year's end", "2026-12-30 23:30:00", "2027-01-02 00:10", 3},
        {"across a leap day", "2028-02-28 12:00:00", "2028-03-01 09:00", 2},
        // 23 hours pass between the start's midnight and the next in spring, 25 in autumn.
        {"the night after the clocks go forward", "2027-03-28 12:00:00", "2027-03-29 00:30", 1},
        {"across the spring change", "2027-03-27 12:00:00", "2027-03-29 00:30", 2},
        {"the evening after the clocks go back", "2027-10-31 12:00:00", "2027-11-01 23:30", 1},
        {"across the autumn change", "2027-10-30 12:00:00", "2027-11-01 23:30", 2},
        {"clock set back to the start date", "2027-03-05 10:00:00", "2027-03-05 08:00", 0},
        {"clock set back before the start date", "2027-03-05 10:00:00", "2027-03-03 10:00", -1},
    };
    for (const Case& c : cases) {
        DailyGiftHelper::SetDailyGiftStartDate(c.start);
        SetNow(c.now);
        EXPECT_EQ(DailyGiftHelper::GetCurrentDayDailyGift(), c.day)
            << c.what << ": " << c.start << " -> " << c.now;
    }
}

TEST_F(DailyGiftCalendarTest, TheFirstLookStartsTheCalendarYesterdaySoTodayIsDayOne) {
    SetNow("2027-03-28 01:30");  // just before the spring change: yesterday at this time is a plain day
    EXPECT_EQ(DailyGiftHelper::GetCurrentDayDailyGift(), 1);
    EXPECT_EQ(DataHelper::GetString(Store(), "DailyGiftStartDate"), "2027-03-27 01:30:00");
    SetNow("2027-03-30 09:00");
    EXPECT_EQ(DailyGiftHelper::GetCurrentDayDailyGift(), 3) << "the start date is written once";
}

TEST_F(DailyGiftCalendarTest, AnUnreadableStartDateRestartsTheCalendarTodayAndKeepsTheClaims) {
    testsupport::LogCapture log;
    for (const Value& stored : {Value(std::string("28/02/2027")), Value(int32_t{20270228})}) {
        Store().clear();
        DataHelper::SetValue(Store(), "DailyGiftStartDate", stored);
        DailyGiftHelper::SetRecivedDailyGift(1);
        DailyGiftHelper::SetRecivedDailyGift(3);
        SetNow("2027-03-04 18:00");
        EXPECT_EQ(DailyGiftHelper::GetCurrentDayDailyGift(), 1);
        EXPECT_EQ(DataHelper::GetString(Store(), "DailyGiftStartDate"), "2027-03-03 18:00:00");
        EXPECT_TRUE(DailyGiftHelper::GetRecivedDailyGift(1));
        EXPECT_TRUE(DailyGiftHelper::GetRecivedDailyGift(3));
        SetNow("2027-03-06 08:00");
        EXPECT_EQ(DailyGiftHelper::GetCurrentDayDailyGift(), 3) << "the calendar goes on from its new start";
    }
    EXPECT_EQ(log.Count("cannot be read; the calendar starts again today"), 2);
}

TEST(CalendarClockTest, TheSimulatedClockStartsAtItsDateAndFollowsTheRunsTime) {
    TimeZone berlin{"Europe/Berlin"};
    engine::Engine engine;
    EXPECT_EQ(CalendarClock::Format(CalendarClock::Now()), CalendarClock::kDefaultStart);
    CalendarClock::Use(CalendarClock::Simulated(Reading("2027-03-28 01:59:59")));
    for (int i = 0; i < 130; ++i)
        engine.Step(1.0f / 60);
    // Two seconds (and a part) later the clocks have gone forward an hour.
    EXPECT_EQ(CalendarClock::Format(CalendarClock::Now()), "2027-03-28 03:00:01");
}

}  // namespace
}  // namespace game
