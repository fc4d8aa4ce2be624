#include "game/util/Extensions.h"

#include <gtest/gtest.h>

#include <climits>

namespace game {
namespace {

struct MoneyCase {
    int value;
    const char* text;
};

TEST(ExtensionsTest, ToFormattedStringGroupsBelowTenThousandAndAbbreviatesAbove) {
    const MoneyCase cases[] = {
        {0, "0"},
        {-5, "-5"},
        {999, "999"},
        {1000, "1,000"},
        {9999, "9,999"},
        {-12345, "-12,345"},
        {-1000000, "-1,000,000"},
        {INT_MIN, "-2,147,483,648"},
        {10000, "10K"},
        {10049, "10K"},    // 10.049 rounds down to no decimal at all
        {10050, "10.1K"},  // exactly half a tenth rounds up
        {10060, "10.1K"},
        {12345, "12.3K"},
        {99999, "100K"},  // rounding carries into the integer part
        {1000000, "1000K"},
        {2500000, "2500K"},
        {INT_MAX, "2147483.6K"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Extensions::ToFormattedString(c.value), c.text) << "value " << c.value;
    }
}

}  // namespace
}  // namespace game
