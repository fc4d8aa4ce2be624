/*
 * Checks how game events reach the analytics service, using a test service that can refuse
 * everything or fail after taking part of a batch. LogEvent converts the parameters and sends;
 * what the service did not take stays pending, and the next LogEvent tries it again ahead of newer
 * events. The tests therefore set the failure switches first, log, then log once more to trigger
 * the retry.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/catalogue/GlobalConfig.h"
#include "game/scenes/SceneBuilders.h"

using namespace game;
using gametest::GameTest;

namespace {

class AnalyticsFacadeTest : public GameTest {};

TEST_F(AnalyticsFacadeTest, ConvertsByRunTimeTypeAndSkipsAbsentValues) {
    // Integers widen to 64 bits, float becomes double, a bool becomes the text "True", and a
    // monostate entry is left out, so seven values go in and six come out.
    EventParams p{{"i", int32_t{7}},       {"l", int64_t{1} << 40},   {"f", 1.5f}, {"d", 2.25}, {"b", true},
                  {"s", std::string("x")}, {"gone", std::monostate{}}};
    AnalyticHelper::LogEvent("e", p);
    ASSERT_EQ(analytics.events.size(), 1u);
    const auto& got = analytics.events[0].params;
    const std::vector<AnalyticsParameter> want = {
        {"i", int64_t{7}}, {"l", int64_t{1} << 40},    {"f", 1.5},
        {"d", 2.25},       {"b", std::string("True")}, {"s", std::string("x")}};
    EXPECT_EQ(got, want);
    AnalyticHelper::LogEvent("bare");
    AnalyticHelper::LogEvent("empty", EventParams{});
    EXPECT_TRUE(analytics.events[1].params.empty());
    EXPECT_TRUE(analytics.events[2].params.empty());
}

TEST_F(AnalyticsFacadeTest, FailingServiceKeepsAtMostFiftyAndRetriesThem) {
    analytics.failing = true;
    for (int i = 0; i < 55; ++i)
        AnalyticHelper::LogEvent("e" + std::to_string(i));
    EXPECT_EQ(AnalyticHelper::PendingCount(), 50u);
    analytics.failing = false;
    // The queue is still full when this event arrives, so it is dropped, yet the call sends the 50
    // waiting ones.
    AnalyticHelper::LogEvent("after");
    ASSERT_EQ(analytics.events.size(), 50u) << "the 51st is dropped while 50 are pending";
    EXPECT_EQ(analytics.events.front().name, "e0");
    EXPECT_EQ(analytics.events.back().name, "e49");
    EXPECT_EQ(AnalyticHelper::PendingCount(), 0u);
}

// A batch that fails part-way must not hand the service its first events a second time.
TEST_F(AnalyticsFacadeTest, AFailedBatchSendsEachEventOnce) {
    for (const int taken : {0, 1, 3, 5}) {
        SCOPED_TRACE(std::to_string(taken) + " taken before the failure");
        analytics.events.clear();
        analytics.failing = true;
        for (int i = 0; i < 5; ++i)
            AnalyticHelper::LogEvent("e" + std::to_string(i));
        analytics.failing = false;
        // The next call sends six events, e0 to e5. With 3 taken, e0 to e2 are delivered and e3 to
        // e5 must wait for the call that logs e6.
        analytics.takenBeforeFailing = taken;
        AnalyticHelper::LogEvent("e5");
        analytics.takenBeforeFailing = -1;
        AnalyticHelper::LogEvent("e6");
        EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"e0", "e1", "e2", "e3", "e4", "e5", "e6"}));
        EXPECT_EQ(AnalyticHelper::PendingCount(), 0u);
    }
}

TEST_F(AnalyticsFacadeTest, AdminModeOnlyWritesADebugLine) {
    ConnectLowerLayerReports();
    GlobalConfig::instance()->isAdmin = true;
    AnalyticHelper::LogEvent("secret_event", EventParams{{"stage", int32_t{1}}});
    // The event is neither sent nor queued, so it cannot surface in a later retry.
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_EQ(AnalyticHelper::PendingCount(), 0u);
}

}  // namespace
