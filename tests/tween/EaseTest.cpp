/*
 * Checks the easing curves through Evaluate and their names through EaseName and EaseFromName.
 * AllCurves feeds the parameterised suite, which holds each curve to the same rules: exact ends,
 * no jumps, a bounded range and a name that leads back to the curve. Overshoots decides which
 * bounds apply to a curve. The plain tests after it pin single values worked out by hand, the
 * default curve and the names that must be refused.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using engine::Ease;

namespace {

// Walks the enum's integer values from Linear to InOutBounce. This relies on the enumerators
// having no gaps and on those two being the ends; a curve added outside them would not be tested.
std::vector<Ease> AllCurves() {
    std::vector<Ease> curves;
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        curves.push_back(static_cast<Ease>(i));
    }
    return curves;
}

// The curves allowed to leave 0..1. A new curve falls under the default and is held to the strict
// range until it is listed here.
bool Overshoots(Ease e) {
    switch (e) {
        case Ease::InBack:
        case Ease::OutBack:
        case Ease::InOutBack:
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic:
            return true;
        default:
            return false;
    }
}

class EveryCurve : public ::testing::TestWithParam<Ease> {};

// The comparisons are exact on purpose: a value that stops a rounding error short of 1 fails.
// Times outside 0..1 take the nearer end, so -0.5 gives 0 and 7 gives 1.
TEST_P(EveryCurve, StartsAtZeroEndsAtOneAndClampsOutside) {
    Ease e = GetParam();
    EXPECT_EQ(engine::Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(engine::Evaluate(e, 1.0f), 1.0f);
    EXPECT_EQ(engine::Evaluate(e, -0.5f), 0.0f);
    EXPECT_EQ(engine::Evaluate(e, 7.0f), 1.0f);
}

// A wrong constant in one half of an in-out curve, or in one bounce arc, shows up as a jump. (The bound
// leaves room for the circular curves, whose tangent turns vertical at one end.)
TEST_P(EveryCurve, HasNoJumps) {
    Ease e = GetParam();
    constexpr int kSamples = 2000;
    float previous = engine::Evaluate(e, 0.0f);
    for (int i = 1; i <= kSamples; ++i) {
        float t = static_cast<float>(i) / kSamples;
        float v = engine::Evaluate(e, t);
        // Samples are 0.0005 apart. A circular curve moves about sqrt(2 * 0.0005) = 0.032 in its
        // steepest step, which still fits under 0.05.
        ASSERT_LT(std::abs(v - previous), 0.05f) << engine::EaseName(e) << " at t=" << t;
        previous = v;
    }
}

// Bounce must never dip below the floor or above the end; Back and Elastic overshoot, but modestly.
TEST_P(EveryCurve, StaysWithinItsRange) {
    Ease e = GetParam();
    const float low = Overshoots(e) ? -0.5f : 0.0f, high = Overshoots(e) ? 1.5f : 1.0f;
    for (int i = 0; i <= 10000; ++i) {
        float v = engine::Evaluate(e, static_cast<float>(i) / 10000.0f);
        ASSERT_GE(v, low) << engine::EaseName(e);
        ASSERT_LE(v, high) << engine::EaseName(e);
    }
}

// Fails if two curves share a name, since the lookup can return only one of them.
TEST_P(EveryCurve, NameRoundTrips) {
    Ease e = GetParam();
    EXPECT_EQ(engine::EaseFromName(engine::EaseName(e)), e);
}

// The curve's name becomes part of the test's name, so gtest needs it to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ease, EveryCurve, ::testing::ValuesIn(AllCurves()),
                         [](const auto& info) { return std::string(engine::EaseName(info.param)); });

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Worked from the formulas: InOutQuad at 0.25 is 2 * 0.0625 = 0.125, OutQuint at 0.5 is 1 -
    // 0.5^5 = 0.96875, and OutSine at 1/3 is sin(30 degrees) = 0.5. OutBounce at 1 / 2.75 is where
    // its first arc, 7.5625 * t * t, touches 1.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},     {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},    {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::OutQuint, 0.5f, 0.96875f}, {Ease::InOutQuint, 0.5f, 0.5f},
        {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutSine, 1.0f / 3.0f, 0.5f},
        {Ease::InOutBack, 0.5f, 0.5f},    {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InOutBounce, 0.5f, 0.5f},  {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << engine::EaseName(c.ease) << " " << c.t;
    }
}

TEST(Ease, BackAndElasticOvershootTheEnd) {
    auto peak = [](Ease e) {
        float best = -10;
        for (int i = 0; i <= 1000; ++i)
            best = std::max(best, engine::Evaluate(e, i / 1000.0f));
        return best;
    };
    // With the usual 1.70158 the back curve peaks 10 % beyond the end.
    EXPECT_NEAR(peak(Ease::OutBack), 1.1f, 0.002f);
    EXPECT_GT(peak(Ease::OutElastic), 1.03f);
    // The In form dips at the start instead: with the same constant, 0.09 * (2.70158 * 0.3 -
    // 1.70158) is about -0.08.
    EXPECT_LT(engine::Evaluate(Ease::InBack, 0.3f), 0.0f);
}

TEST(Ease, DefaultIsOutQuad) {
    EXPECT_EQ(Ease::Default, Ease::OutQuad);
    EXPECT_EQ(engine::EaseFromName("Default"), Ease::OutQuad);
}

TEST(Ease, NamesFromData) {
    EXPECT_EQ(engine::EaseFromName("OutBack"), Ease::OutBack);
    EXPECT_EQ(engine::EaseFromName("InOutBack"), Ease::InOutBack);
    EXPECT_EQ(engine::EaseFromName("OutBounce"), Ease::OutBounce);
    EXPECT_EQ(engine::EaseFromName("InOutElastic"), Ease::InOutElastic);
    EXPECT_EQ(engine::EaseFromName("OutQuint"), Ease::OutQuint);
    // The match is case-sensitive and covers the whole text, so a wrong case, an empty name and
    // one extra letter each give no curve.
    EXPECT_EQ(engine::EaseFromName("outback"), std::nullopt);
    EXPECT_EQ(engine::EaseFromName(""), std::nullopt);
    EXPECT_EQ(engine::EaseFromName("OutBackk"), std::nullopt);
}

}  // namespace
