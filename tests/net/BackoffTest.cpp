#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/Backoff.h"

namespace engine::net {
namespace {

using std::chrono::milliseconds;

std::vector<int64_t> Sequence(Backoff& backoff, int count) {
    std::vector<int64_t> out;
    for (int i = 0; i < count; ++i)
        out.push_back(backoff.Next().count());
    return out;
}

// The reference client draws one number: its tenths digit picks the direction, the number the amount.
TEST(Backoff, FollowsTheReferenceFormulaForAPinnedRandomDraw) {
    struct Case {
        double rand;
        std::vector<int64_t> delays;
    };
    const std::vector<Case> cases = {
        {0.0, {1000, 2000, 4000, 5000, 5000}},   // even digit, zero deviation
        {0.25, {875, 1750, 3500, 5000, 5000}},   // digit 2: subtract 12.5 %
        {0.35, {1175, 2350, 4700, 5000, 5000}},  // digit 3: add 17.5 %
        {0.99, {1495, 2990, 5000, 5000, 5000}},  // digit 9: add 49.5 %, capped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rand);
        Backoff backoff({milliseconds(1000), milliseconds(5000), 0.5});
        backoff.SetRandom([r = c.rand] { return r; });
        EXPECT_EQ(Sequence(backoff, 5), c.delays);
        EXPECT_EQ(backoff.Attempts(), 5u);
    }
}

TEST(Backoff, StaysWithinTheJitterBandAndTheCapForTenThousandAttempts) {
    Backoff backoff({milliseconds(1000), milliseconds(5000), 0.5});
    for (uint32_t attempt = 0; attempt < 10000; ++attempt) {
        const double ms = 1000.0 * std::ldexp(1.0, static_cast<int>(std::min(attempt, 62u)));
        const auto low = static_cast<int64_t>(std::min(std::floor(ms * 0.5), 5000.0));
        const auto high = static_cast<int64_t>(std::min(ms * 1.5, 5000.0));
        const int64_t delay = backoff.Next().count();
        ASSERT_GE(delay, low) << "attempt " << attempt;
        ASSERT_LE(delay, high) << "attempt " << attempt;
    }
    EXPECT_EQ(backoff.Attempts(), 10000u);
}

// Past attempt ~1024 the reference client computes inf - inf and its delay becomes 0: a hot retry loop.
TEST(Backoff, DoesNotCollapseToZeroWhereTheReferenceClientOverflows) {
    for (double rand : {0.0, 0.05, 0.5, 0.999}) {
        SCOPED_TRACE(rand);
        Backoff backoff({milliseconds(1000), milliseconds(5000), 0.5});
        backoff.SetRandom([rand] { return rand; });
        for (int i = 0; i < 1100; ++i)
            backoff.Next();
        EXPECT_EQ(backoff.Next().count(), 5000);
    }
}

TEST(Backoff, StartsOverAfterReset) {
    Backoff backoff({milliseconds(1000), milliseconds(5000), 0.5});
    backoff.SetRandom([] { return 0.0; });
    Sequence(backoff, 20);
    backoff.Reset();
    EXPECT_EQ(backoff.Attempts(), 0u);
    EXPECT_EQ(Sequence(backoff, 2), (std::vector<int64_t>{1000, 2000}));
}

TEST(Backoff, ClampsNonsenseOptionsInsteadOfMisbehaving) {
    // Factor above 1 would let a subtraction go negative; a cap below the base would be ignored.
    Backoff wide({milliseconds(100), milliseconds(50), 7.0});
    wide.SetRandom([] { return 0.0; });
    EXPECT_EQ(wide.Next().count(), 100);
    Backoff wideDown({milliseconds(100), milliseconds(1000), 7.0});
    wideDown.SetRandom([] { return 0.8; });  // digit 8: subtract, factor clamped to 1
    EXPECT_EQ(wideDown.Next().count(), 20);
    Backoff noJitter({milliseconds(100), milliseconds(1000), -1.0});
    noJitter.SetRandom([] { return 0.99; });
    EXPECT_EQ(Sequence(noJitter, 5), (std::vector<int64_t>{100, 200, 400, 800, 1000}));
}

}  // namespace
}  // namespace engine::net
