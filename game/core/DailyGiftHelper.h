// The daily gift's calendar in the device-wide record: the start date and the claimed day numbers. Day 1
// is the local calendar day of the first look at the calendar, and every midnight since adds one, whether
// or not the player came back (daylight-saving changes make no difference: days are counted on the
// wall clock).
#pragma once

#include <string>

namespace game {

class DailyGiftHelper {
public:
    /// The stored start date ("yyyy-MM-dd HH:mm:ss", local time). The first call stores one day before
    /// now, so that today is day 1.
    static std::string GetDailyGiftStartDate();
    static void SetDailyGiftStartDate(std::string val);
    /// Midnights passed since the start date: 1 on the start's next calendar day, and so on. 0 on the start
    /// date itself and -1 before it (a clock set back), which no gift of the cycle answers. A stored start
    /// date that cannot be read is reported and replaced with one that makes today day 1; the claimed
    /// days stay as they were.
    static int GetCurrentDayDailyGift();
    static void SetRecivedDailyGift(int day);
    /// Whether day number `day` has been claimed.
    static bool GetRecivedDailyGift(int day);
};

}  // namespace game
