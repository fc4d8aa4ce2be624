/*
 * Checks how dotted version strings are read and ordered, and how a store link is built from a
 * pattern. IsNewer and IsSame return false both for a real "no" and for text they can't read, so
 * the fixture listens to the engine log and the tests use its error count to tell the two apart.
 * The tests on parsing and links look at returned values alone and need no fixture.
 */
#include "game/util/AppVersion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace game {
namespace {

// Collects error lines so a test can tell a logged parse failure from a quiet "false".
class AppVersionLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        // The lambda captures nothing; the fixture reaches it through the user pointer. The token
        // must be kept for TearDown, because a listener left registered would write to a destroyed
        // fixture.
        token_ = engine::Log::AddListener(
            [](void* user, engine::LogLevel level, std::string_view msg) {
                // The message arrives as a view, so emplace_back copies it into a string that
                // stays valid after the call.
                if (level == engine::LogLevel::Error)
                    static_cast<AppVersionLogTest*>(user)->errors.emplace_back(msg);
            },
            this);
    }
    void TearDown() override {
        engine::Log::RemoveListener(token_);
        engine::Log::SetConsoleEnabled(true);
    }
    std::vector<std::string> errors;

private:
    int token_ = 0;
};

struct CompareCase {
    const char* remote;
    const char* running;
    bool newer;
    bool same;
};

TEST_F(AppVersionLogTest, ComparesComponentByComponentWithMissingComponentsRankingLowest) {
    // Components compare as numbers from the left, so "0.10" beats "0.9" and "2.0" loses to
    // "10.0". A missing component ranks below a zero: "0.2.0" is newer than "0.2", and the two are
    // not the same.
    const CompareCase cases[] = {
        {"0.3", "0.2.1", true, false},        {"0.2.1", "0.2.1", false, true},
        {"0.2.1", "0.3", false, false},       {"0.2.1", "0.2", true, false},
        {"0.2", "0.2.0", false, false},       {"0.2.0", "0.2", true, false},
        {"1.2.3.4", "1.2.3", true, false},    {"1.2.3.4", "1.2.3.4", false, true},
        {"1.2.3.4", "1.2.3.5", false, false}, {"0.10", "0.9", true, false},
        {" 1.0 ", "1.0", false, true},        {"2.0", "10.0", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppVersion::IsNewer(c.remote, c.running), c.newer) << c.remote << " vs " << c.running;
        EXPECT_EQ(AppVersion::IsSame(c.remote, c.running), c.same) << c.remote << " vs " << c.running;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(AppVersionLogTest, UnreadableVersionsGiveFalseAndAreLogged) {
    // A readable version has two to four parts made of digits alone, so "1" and "1.2.3.4.5" both
    // fail. Blanks may surround the text but not sit inside it, and 99999999999 does not fit an
    // int.
    const char* bad[] = {"",          "   ",  "1",    "garbage", "1..2", "1.2.",          ".1.2",
                         "1.2.3.4.5", "-1.2", "+1.2", "1.a",     "1. 2", "1.99999999999", "1.2-beta"};
    for (const char* text : bad) {
        errors.clear();
        EXPECT_FALSE(AppVersion::IsNewer(text, "0.2.1")) << '"' << text << '"';
        EXPECT_FALSE(AppVersion::IsNewer("0.2.1", text)) << '"' << text << '"';
        EXPECT_FALSE(AppVersion::IsSame(text, text)) << '"' << text << '"';
        // One error for each of the three calls: IsSame gets the bad text on both sides and still
        // logs once.
        EXPECT_EQ(errors.size(), 3u) << '"' << text << '"';
    }
}

TEST(AppVersionTest, ParseKeepsTheComponentsItRead) {
    auto v = AppVersion::Parse("1.2.3.4");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->major, 1);
    EXPECT_EQ(v->revision, 4);
    EXPECT_EQ(AppVersion::Parse("0.2")->ToString(), "0.2");
    // The largest int is still accepted.
    EXPECT_EQ(AppVersion::Parse("2147483647.0")->major, 2147483647);
}

TEST(AppVersionTest, StoreUrlCarriesThePackageIdAsOneQueryValue) {
    const std::string pattern = "https://store.example/details?id={0}";
    // Letters and dots pass through unescaped. In the next check é becomes two escapes, since it
    // is two bytes in UTF-8.
    EXPECT_EQ(AppVersion::FormatStoreUrl(pattern, "com.studio.game"),
              "https://store.example/details?id=com.studio.game");
    // Characters that would end the value or start another parameter are encoded.
    EXPECT_EQ(AppVersion::FormatStoreUrl(pattern, "a&b=c#d /é"),
              "https://store.example/details?id=a%26b%3Dc%23d%20%2F%C3%A9");
    // Each placeholder is filled, not just the first, and a pattern without one comes back
    // unchanged.
    EXPECT_EQ(AppVersion::FormatStoreUrl("{0}-{0}", "x"), "x-x");
    EXPECT_EQ(AppVersion::FormatStoreUrl("https://store.example/", "x"), "https://store.example/");
    EXPECT_EQ(AppVersion::FormatStoreUrl(pattern, ""), "https://store.example/details?id=");
}

}  // namespace
}  // namespace game
