/*
 * Checks the conversion of stored date text to a time point in whole seconds, with a caller's
 * default for text that gives no date. There are three outcomes: a parsed value without errors,
 * the default without errors for blank text, and the default with one logged error for unreadable
 * text. The fixture counts error lines, because the returned default alone can't separate the last
 * two.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/base/Log.h"
#include "game/core/StringExtensions.h"

namespace game {
namespace {

using namespace std::chrono;

// Expected values come from chrono's calendar and not from the parser under test. Pass real dates
// only: the conversion does not reject a day past the month's end but rolls it into the next
// month.
sys_seconds At(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

class ConvertToDateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        token_ = engine::Log::AddListener(
            [](void* user, engine::LogLevel level, std::string_view) {
                // Only errors count; the text of the message is ignored.
                if (level == engine::LogLevel::Error) ++static_cast<ConvertToDateTimeTest*>(user)->errors;
            },
            this);
    }
    void TearDown() override {
        engine::Log::RemoveListener(token_);
        engine::Log::SetConsoleEnabled(true);
    }
    // Differs from every expected value in the table of readable dates, so a wrongly returned
    // default shows up there.
    const sys_seconds def = At(2000, 1, 1, 12, 0, 0);
    int errors = 0;

private:
    int token_ = 0;
};

TEST_F(ConvertToDateTimeTest, ReadsTheStoredFormatAndPlainDates) {
    struct Case {
        const char* text;
        sys_seconds expected;
    };
    // Month, day and hour may have one digit, a T may replace the blank, and outer blanks are
    // ignored. Missing seconds, or a missing time, count as zero.
    const Case cases[] = {
        {"2024-03-05 07:08:09", At(2024, 3, 5, 7, 8, 9)}, {"2024-03-05", At(2024, 3, 5)},
        {"2024-3-5 7:08:09", At(2024, 3, 5, 7, 8, 9)},    {"2024-03-05T23:59:59", At(2024, 3, 5, 23, 59, 59)},
        {"2024-03-05 23:59", At(2024, 3, 5, 23, 59, 0)},  {"  2024-02-29 00:00:00 ", At(2024, 2, 29)},
        {"1970-01-01 00:00:00", sys_seconds{}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringExtensions::ConvertToDateTime(c.text, def), c.expected) << c.text;
    EXPECT_EQ(errors, 0);
}

TEST_F(ConvertToDateTimeTest, EmptyTextGivesTheDefaultQuietly) {
    EXPECT_EQ(StringExtensions::ConvertToDateTime("", def), def);
    EXPECT_EQ(StringExtensions::ConvertToDateTime(" \t", def), def);
    EXPECT_EQ(errors, 0);
}

TEST_F(ConvertToDateTimeTest, UnreadableTextGivesTheDefaultAndLogs) {
    // Ranges are checked against the calendar: 2023 is no leap year, so its 29 February fails, and
    // hour 24 is out of range. The form is strict too: four-digit years, two-digit minutes, a
    // single blank before the time, and no hour without minutes.
    const char* bad[] = {"yesterday",
                         "2023-02-29 00:00:00",
                         "2024-13-01",
                         "2024-00-10",
                         "2024-01-32",
                         "2024-01-01 24:00:00",
                         "2024-01-01 10:60:00",
                         "2024-01-01 10:00:60",
                         "2024-01-01 10:00:00x",
                         "2024/01/01",
                         "24-01-01",
                         "2024-01-01 x",
                         "2024-01-01 10",
                         "2024-01-01 10:5",
                         "20240-01-01",
                         "2024-01-01  10:00:00"};
    for (const char* text : bad) {
        // Reset for each text, so the check below means one error per call and not a running
        // total.
        errors = 0;
        EXPECT_EQ(StringExtensions::ConvertToDateTime(text, def), def) << text;
        EXPECT_EQ(errors, 1) << text;
    }
}

}  // namespace
}  // namespace game
