/*
 * Drives a TweenManager by hand: a test creates tweens, advances them with Update, which takes a
 * game-time and a real-time step, and then reads the animated values and the callback counters.
 * The fixture owns the manager, so each test starts with an empty one. The setters and callbacks
 * refer to locals of the test body, so no update may run once the body has returned. Together the
 * tests fix when a tween starts, what a kill or a completion does, and what callbacks may change
 * during an update.
 */
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Math.h"

using engine::Color;
using engine::Ease;
using engine::TweenHandle;
using engine::TweenLoop;
using engine::TweenManager;
using engine::Vec2;
using engine::Vec3;

namespace {

// A value the tests animate, counting how often the tween wrote it.
struct Animated {
    float value = 0;
    int sets = 0;
};

class TweenManagerTest : public ::testing::Test {
protected:
    // Quarter seconds add up exactly in float, so "at its duration" means exactly that.
    void Step(float seconds, int frames = 1) {
        // Both clocks get the same step, so game-time and real-time tweens advance alike unless a
        // test calls Update itself.
        for (int i = 0; i < frames; ++i)
            tweens.Update(seconds, seconds);
    }
    // Keeps a pointer to `a`, which must stay in place until the tween is over. The linear ease
    // makes the expected value the plain fraction of the duration played.
    TweenHandle Linear(Animated& a, float from, float to, float duration) {
        return tweens
            .FromTo(
                [p = &a](float v) {
                    p->value = v;
                    ++p->sets;
                },
                from, to, duration)
            .SetEase(Ease::Linear);
    }
    // Unlike Linear, this takes no start value: the getter supplies it when the manager asks,
    // which the tests on delays and relative ends depend on.
    TweenHandle LinearTo(float& x, float to, float duration) {
        return tweens.To([&x] { return x; }, [&x](float v) { x = v; }, to, duration).SetEase(Ease::Linear);
    }

    TweenManager tweens;
};

// ---- reaching the end, for every value kind ----

template <class T>
struct Kind;
// Neither 0.1 nor 0.7 has an exact binary form, so an end value computed as start + (end - start)
// may miss the real one by a rounding error.
template <>
struct Kind<float> {
    static float Start() { return 0.1f; }
    static float End() { return 0.7f; }
};
template <>
struct Kind<Vec2> {
    static Vec2 Start() { return {0.1f, -3.3f}; }
    static Vec2 End() { return {0.7f, 9.9f}; }
};
// The third component goes from 10000 to -0.3. Floats near 10000 are about 0.001 apart, so start +
// (end - start) comes out near -0.2998; only writing the end value itself passes the exact
// comparison.
template <>
struct Kind<Vec3> {
    static Vec3 Start() { return {0.1f, -3.3f, 1e4f}; }
    static Vec3 End() { return {0.7f, 9.9f, -0.3f}; }
};
template <>
struct Kind<Color> {
    static Color Start() { return {0.1f, 0.2f, 0.3f, 1.0f}; }
    static Color End() { return {0.9f, 0.7f, 0.6f, 0.0f}; }
};

// Runs the same test body for a scalar, two vectors and a colour, with Kind supplying the two ends
// for each type.
template <class T>
class EveryKind : public TweenManagerTest {};
using Kinds = ::testing::Types<float, Vec2, Vec3, Color>;
TYPED_TEST_SUITE(EveryKind, Kinds);

TYPED_TEST(EveryKind, ReachesItsEndValueExactlyAtItsDurationAndCompletesOnce) {
    using T = TypeParam;
    T value = Kind<T>::Start();
    int completions = 0, sets = 0;
    TweenHandle h = this->tweens
                        .To([&] { return value; },
                            [&](T v) {
                                value = v;
                                ++sets;
                            },
                            Kind<T>::End(), 1.0f)
                        .SetEase(Ease::Linear)
                        .OnComplete([&] { ++completions; });

    // The fixture depends on the type parameter, so its members are found only through `this->`.
    this->Step(0.25f, 2);
    // Zeroed so that lanes a type does not use compare 0 with (0 + 0) / 2, which lets one loop
    // serve types of different sizes.
    float lanes[engine::kTweenMaxLanes] = {}, start[engine::kTweenMaxLanes] = {},
          end[engine::kTweenMaxLanes] = {};
    engine::TweenValue<T>::ToLanes(value, lanes);
    engine::TweenValue<T>::ToLanes(Kind<T>::Start(), start);
    engine::TweenValue<T>::ToLanes(Kind<T>::End(), end);
    for (int k = 0; k < engine::kTweenMaxLanes; ++k) {
        // The tolerance grows with the start value: about 0.001 for small numbers, but about 10
        // for the lane that starts at 10000, whose midpoint is 4999.85.
        EXPECT_NEAR(lanes[k], (start[k] + end[k]) / 2, 1e-3f * (1 + std::abs(start[k]))) << "lane " << k;
    }

    // Three quarters in, the tween must not have arrived or reported completion; the next quarter
    // must bring both.
    this->Step(0.25f);
    EXPECT_FALSE(value == Kind<T>::End());
    EXPECT_EQ(completions, 0);
    this->Step(0.25f);
    EXPECT_TRUE(value == Kind<T>::End());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsActive());

    // Another full second must neither call the setter nor complete again, so a finished tween
    // leaves the value free for others to write.
    int setsAtEnd = sets;
    this->Step(0.25f, 4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(sets, setsAtEnd);
    EXPECT_EQ(this->tweens.ActiveCount(), 0u);
}

// A plain function has no captures, so its result has to go to a global.
float gPlainSetterValue = 0;
void PlainSetter(float v) {
    gPlainSetterValue = v;
}

// A setter too big for the inline buffer takes the boxed path and must behave the same.
TEST_F(TweenManagerTest, LargeAndStdFunctionSettersAnimateLikeSmallOnes) {
    float a = 0, b = 0;
    // These pin which storage each setter uses. If the inline buffer grew until a std::function
    // fitted, the second one would stop the build instead of letting the test quietly lose its
    // boxed case.
    static_assert(engine::TweenSetter::kStoredInline<decltype(&PlainSetter)>);
    static_assert(!engine::TweenSetter::kStoredInline<std::function<void(float)>>);
    tweens.FromTo(&PlainSetter, 0.0f, 1.0f, 1.0f).SetEase(Ease::Linear);
    std::string label = "a string makes the capture non-trivial";
    std::function<void(float)> setB = [&b](float v) { b = v; };
    // Multiplying by 0 uses the captured string without changing the result. Capturing it by value
    // gives the setter a copy and a destructor that do real work.
    tweens.FromTo([&a, label](float v) { a = v + static_cast<float>(label.size()) * 0; }, 0.0f, 1.0f, 1.0f)
        .SetEase(Ease::Linear);
    tweens.FromTo(setB, 0.0f, 1.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.25f);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.25f);
    EXPECT_FLOAT_EQ(gPlainSetterValue, 0.25f);
    Step(0.25f, 3);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(gPlainSetterValue, 1.0f);
}

TEST_F(TweenManagerTest, DefaultEaseIsOutQuad) {
    Animated a;
    // Sets no ease, which is why the Linear helper is not used. Halfway, OutQuad gives 1 - 0.5 *
    // 0.5 = 0.75, where a linear tween would give 0.5.
    tweens.FromTo([&a](float v) { a.value = v; }, 0.0f, 1.0f, 1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a.value, 0.75f);
}

// Time over duration would be 0 / 0 here, so this case has to end without that ratio. Creation
// alone writes nothing, and an update of 0 s is enough to finish.
TEST_F(TweenManagerTest, ZeroDurationEndsOnTheFirstUpdate) {
    Animated a;
    int done = 0;
    Linear(a, 0, 5, 0).OnComplete([&] { ++done; });
    EXPECT_EQ(a.sets, 0);
    Step(0.0f);
    EXPECT_EQ(a.value, 5);
    EXPECT_EQ(done, 1);
}

// ---- start value, delay, relative ----

TEST_F(TweenManagerTest, StartValueIsReadWhenTheTweenStartsNotWhenCreated) {
    float y = 5;
    LinearTo(y, 0, 1).SetDelay(0.5f);
    y = 10;  // e.g. a popup placed after its show tween was created
    Step(0.25f);
    EXPECT_EQ(y, 10);  // still waiting: nothing written
    y = 20;
    Step(0.25f);  // the delay ends exactly here: the tween starts from 20
    EXPECT_EQ(y, 20);
    // Halfway from 20 to 0 is 10. Had the start been read at creation, when y was 5, this would be
    // 2.5.
    Step(0.5f);
    EXPECT_FLOAT_EQ(y, 10);
}

TEST_F(TweenManagerTest, DelayLeavesTheValueAloneAndTheRestOfTheStepCounts) {
    Animated a;
    // Lies outside the tween's 0..1, so a start value written too early would show.
    a.value = -1;
    Linear(a, 0, 1, 1).SetDelay(0.5f);
    Step(0.25f);
    EXPECT_EQ(a.sets, 0);
    EXPECT_EQ(a.value, -1);
    Step(0.5f);  // 0.25 of delay left, 0.25 of play
    EXPECT_FLOAT_EQ(a.value, 0.25f);
}

// The end is 2 + 3 = 5 and not 3, so the halfway point is 2 + 1.5 = 3.5.
TEST_F(TweenManagerTest, RelativeEndIsAnOffsetFromTheStart) {
    float x = 2;
    LinearTo(x, 3, 1).SetRelative();
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 3.5f);
    Step(0.5f);
    EXPECT_EQ(x, 5);
}

// ---- game time and real time ----

TEST_F(TweenManagerTest, RealTimeTweensPlayWhileGameTimeStandsStill) {
    Animated game, real;
    Linear(game, 0, 1, 1);
    Linear(real, 0, 1, 1).SetRealTime().SetDelay(0.25f);
    int realDone = 0;
    tweens.DelayedCall(0.5f, [&] { ++realDone; }).SetRealTime();
    int gameDone = 0;
    tweens.DelayedCall(0.5f, [&] { ++gameDone; });

    // Five quarters make 1.25 s of real time: 0.25 s of delay and then the tween's full second.
    // The real delayed call is due at 0.5 s and must still fire only once.
    for (int i = 0; i < 5; ++i)
        tweens.Update(0.0f, 0.25f);  // time scale 0, as under the pause menu
    EXPECT_EQ(game.value, 0);
    EXPECT_EQ(real.value, 1);
    EXPECT_EQ(realDone, 1);
    EXPECT_EQ(gameDone, 0);

    // The first game time to pass: the game tween gets halfway and the game delayed call reaches
    // its 0.5 s exactly.
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(game.value, 0.5f);
    EXPECT_EQ(gameDone, 1);
}

TEST_F(TweenManagerTest, NegativeOrNanStepsDoNotRunTimeBackwards) {
    Animated a;
    Linear(a, 0, 1, 1);
    Step(0.5f);
    // The game clock gets the negative step and the real clock the NaN. The zero step after it
    // updates the tween once more from whatever time it now holds, where lost time would show as
    // 0.25.
    tweens.Update(-0.25f, std::nanf(""));
    Step(0.0f);
    EXPECT_FLOAT_EQ(a.value, 0.5f);
}

// ---- kills ----

struct KillCase {
    const char* name;
    bool byTarget;
    bool complete;
};

// gtest finds this by argument-dependent lookup and prints the row's name in failures instead of
// its raw bytes.
void PrintTo(const KillCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds the parameter to a fixture that already derives from ::testing::Test;
// TestWithParam would bring in a second Test base.
class KillTest : public TweenManagerTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillTest, KillsOnlyTheMatchingTweens) {
    const KillCase& c = GetParam();
    int object = 0, other = 0;
    Animated mine, theirs, plain;
    int completions = 0, kills = 0;
    Linear(mine, 0, 1, 1)
        .SetId("ChapterUI")
        .SetTarget(&object)
        .OnComplete([&] { ++completions; })
        .OnKill([&] { ++kills; });
    Linear(theirs, 0, 1, 1).SetId("adwarning").SetTarget(&other);
    Linear(plain, 0, 1, 1);  // neither id nor target: no kill by id or target may reach it
    Step(0.25f);

    EXPECT_TRUE(c.byTarget ? tweens.IsTweeningTarget(&object) : tweens.IsTweening("ChapterUI"));
    EXPECT_EQ(tweens.Kill(""), 0);
    EXPECT_EQ(tweens.KillTarget(nullptr), 0);
    // The tween has played a quarter. A plain kill leaves it at 0.25 without OnComplete; a
    // completing kill moves it to 1 and runs OnComplete. OnKill runs once either way.
    int killed = c.byTarget ? tweens.KillTarget(&object, c.complete) : tweens.Kill("ChapterUI", c.complete);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(c.byTarget ? tweens.IsTweeningTarget(&object) : tweens.IsTweening("ChapterUI"));
    EXPECT_EQ(mine.value, c.complete ? 1.0f : 0.25f);
    EXPECT_EQ(completions, c.complete ? 1 : 0);
    EXPECT_EQ(kills, 1);

    // A further quarter shows that the kill lasts: the killed tween keeps its value while the
    // other two go on to 0.5.
    Step(0.25f);
    EXPECT_EQ(mine.value, c.complete ? 1.0f : 0.25f);
    EXPECT_FLOAT_EQ(theirs.value, 0.5f);
    EXPECT_FLOAT_EQ(plain.value, 0.5f);
    EXPECT_EQ(completions, c.complete ? 1 : 0);
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(tweens.IsTweening("adwarning"));
}

INSTANTIATE_TEST_SUITE_P(Tween, KillTest,
                         ::testing::Values(KillCase{"ById", false, false},
                                           KillCase{"ByIdCompleting", false, true},
                                           KillCase{"ByTarget", true, false},
                                           KillCase{"ByTargetCompleting", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// No update has run, so the start has not been read yet. Complete has to read it first, giving 2 +
// 3 = 5; an unread start of 0 would give 3.
TEST_F(TweenManagerTest, CompletingBeforeTheFirstUpdateReadsTheStartForARelativeEnd) {
    float x = 2;
    int done = 0;
    LinearTo(x, 3, 1).SetRelative().SetId("jump").OnComplete([&] { ++done; });
    EXPECT_EQ(tweens.Complete("jump"), 1);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenManagerTest, KillAllStopsEverythingIncludingTweensNotYetStarted) {
    Animated a, b;
    Linear(a, 0, 1, 1);
    Step(0.25f);
    // Created after the step, so it has never been updated, yet KillAll must count it and its
    // setter must never run.
    Linear(b, 0, 1, 1);
    EXPECT_EQ(tweens.KillAll(), 2);
    Step(0.25f);
    EXPECT_FLOAT_EQ(a.value, 0.25f);
    EXPECT_EQ(b.sets, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// ---- callbacks that change the tween set during an update ----

TEST_F(TweenManagerTest, TweenStartedByACompletionCallbackStartsOnTheNextUpdate) {
    Animated first, second;
    TweenHandle next;
    // The handle is stored from inside the callback, so the test can check that the new tween was
    // already active when the update returned.
    Linear(first, 0, 1, 0.5f).OnComplete([&] { next = Linear(second, 0, 1, 1); });
    Step(0.25f, 2);
    EXPECT_EQ(first.value, 1);
    EXPECT_TRUE(next.IsActive());
    EXPECT_EQ(second.sets, 0);  // created during the update: not advanced by it
    Step(0.25f);
    EXPECT_FLOAT_EQ(second.value, 0.25f);  // the next update's full step
}

// Kills requested from a callback take effect at once (no further sets, handle inactive) but the killed
// tweens' own callbacks wait until the callback that asked has returned.
TEST_F(TweenManagerTest, CallbackThatKillsOthersDuringTheUpdate) {
    std::vector<std::string> log;
    Animated before, killer, after;
    TweenHandle hBefore = Linear(before, 0, 1, 10)
                              .SetId("before")
                              .OnComplete([&] { log.push_back("before.complete"); })
                              .OnKill([&] { log.push_back("before.kill"); });
    // Declared before the killer so that its callback can capture it, but assigned after it, so
    // that this tween is created later and has its turn after the killer.
    TweenHandle hAfter;
    Linear(killer, 0, 1, 0.5f).OnComplete([&] {
        log.push_back("killer.complete.begin");
        tweens.Kill("after");
        tweens.Complete("before");
        EXPECT_FALSE(hAfter.IsActive());
        EXPECT_FALSE(hBefore.IsActive());
        EXPECT_FALSE(tweens.IsTweening("after"));
        log.push_back("killer.complete.end");
    });
    hAfter = Linear(after, 0, 1, 10)
                 .SetId("after")
                 .OnComplete([&] { log.push_back("after.complete"); })
                 .OnKill([&] { log.push_back("after.kill"); });

    Step(0.25f);
    // Shows that the tween was really running in the first step, so that an unchanged count after
    // the second means it was stopped.
    EXPECT_EQ(after.sets, 1);
    Step(0.25f);
    EXPECT_EQ(after.sets, 1);    // later in the pass than the killer: never set again
    EXPECT_EQ(before.value, 1);  // completed: jumped to its end
    // The callbacks held back run in the order the kills were asked for, \"after\" and then
    // \"before\", and a completed tween's OnComplete comes ahead of its OnKill.
    EXPECT_EQ(log, (std::vector<std::string>{"killer.complete.begin", "killer.complete.end", "after.kill",
                                             "before.complete", "before.kill"}));
    Step(0.25f);
    EXPECT_EQ(before.value, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, CallbackCanKillItsOwnIdAndStartAReplacement) {
    // The blinking level mark: fade out, fade in, again, each stage under one id; restarting kills the old.
    Animated alpha;
    alpha.value = 1;
    int cycles = 0;
    // A std::function can capture itself by reference, which lets the last stage start the cycle
    // again. It must outlive the tweens that call it.
    std::function<void()> blink = [&] {
        // Finds nothing on the first call. On a later call from outside, it ends whichever stage
        // is playing, since both stages share the id.
        tweens.Kill("ChapterUI");
        Linear(alpha, 1, 0, 1).SetId("ChapterUI").OnComplete([&] {
            Linear(alpha, 0, 1, 1).SetId("ChapterUI").OnComplete([&] {
                ++cycles;
                blink();
            });
        });
    };
    blink();
    Step(0.25f, 2);
    EXPECT_FLOAT_EQ(alpha.value, 0.5f);
    // Together with the 2 quarters above this is 14 quarters, or 3.5 s: out by 1 s, in by 2 s,
    // which counts cycle one, out by 3 s, then halfway back in at 0.5. The sum works only because
    // a stage started in a callback loses no time.
    Step(0.25f, 2 + 4 + 4 + 2);  // 3 s in: second cycle, fading out
    EXPECT_EQ(cycles, 1);
    EXPECT_FLOAT_EQ(alpha.value, 0.5f);
    EXPECT_TRUE(tweens.IsTweening("ChapterUI"));
    EXPECT_EQ(tweens.ActiveCount(), 1u);

    blink();  // a new mark: the old blink is replaced, not doubled
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    EXPECT_EQ(tweens.Kill("ChapterUI"), 1);
    // Two seconds would be enough for a whole cycle. The count stays at 1 because a plain kill
    // runs no OnComplete, so the chain has nothing to restart it.
    Step(0.25f, 8);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_EQ(cycles, 1);
}

// Random creates, kills and completions from inside callbacks and setters; run under the sanitizers
// this is what catches a record or callback touched after its storage moved.
TEST_F(TweenManagerTest, ChaoticCallbacksKeepEveryTweenConsistent) {
    // The seed is fixed and the standard defines this generator's output, so a failing sequence
    // can be run again.
    std::mt19937 rng(12345);
    std::vector<float> values(64, 0.0f);
    std::vector<int> completions, kills;
    std::function<void(int)> spawn = [&](int depth) {
        // Callbacks keep this index and not a reference, because completions and kills grow with
        // later spawns and may move their storage.
        int index = static_cast<int>(completions.size());
        completions.push_back(0);
        kills.push_back(0);
        // The list of values keeps its 64 entries, so pointers into it stay valid. Slots are
        // shared, with tween 64 using slot 0 again, so a kill by target can hit several tweens.
        float* slot = &values[static_cast<std::size_t>(index) % values.size()];
        std::string id = "id" + std::to_string(rng() % 8);
        // From 0 to 0.875 s in steps of one frame, so some tweens end on their first update.
        float duration = static_cast<float>(rng() % 8) * 0.125f;
        // 0 kills from inside the setter, 1 plays two yoyo cycles, 2 kills a random id on
        // completion, 3 completes whatever shares a random slot, and 4 does nothing extra.
        int action = static_cast<int>(rng() % 5);
        // The callbacks copy index, depth and action because they run after this call of spawn has
        // returned. What they take by reference belongs to the test body.
        tweens
            .FromTo(
                [this, slot, action](float v) {
                    *slot = v;
                    // The setter may end the very tween that is calling it, when that tween's own
                    // id is id3.
                    if (action == 0 && v > 0.5f) tweens.Kill("id3", true);
                },
                0.0f, 1.0f, duration)
            .SetId(id)
            .SetTarget(slot)
            .SetLoops(action == 1 ? 2 : 1, TweenLoop::Yoyo)
            .OnComplete([&, index, depth, action] {
                ++completions[static_cast<std::size_t>(index)];
                // Limits the growth: a tween spawned at depth 0 leads to at most 1 + 2 + 4 + 8 +
                // 16 = 31 tweens, so the run comes to an end.
                if (depth < 4) {
                    spawn(depth + 1);
                    spawn(depth + 1);
                }
                if (action == 2) tweens.Kill("id" + std::to_string(rng() % 8));
                if (action == 3) tweens.KillTarget(&values[rng() % values.size()], true);
            })
            .OnKill([&, index] { ++kills[static_cast<std::size_t>(index)]; });
    };
    for (int i = 0; i < 40; ++i)
        spawn(0);
    for (int frame = 0; frame < 60; ++frame) {
        Step(0.125f);
        // Here frame is 30, so the argument is true and the tweens are completed. Their OnComplete
        // callbacks therefore spawn and kill while KillAll is at work.
        if (frame == 30) tweens.KillAll(frame % 2 == 0);
        if (frame == 31)
            for (int i = 0; i < 10; ++i)
                spawn(2);
    }
    // A plain kill this time: no OnComplete runs, so nothing new is spawned and the count can
    // reach 0.
    tweens.KillAll();
    Step(0.125f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    // A tween killed before its end has no completion, so 0 or 1 is right there. OnKill must come
    // exactly once, whether the tween finished or was killed.
    for (std::size_t i = 0; i < completions.size(); ++i) {
        ASSERT_LE(completions[i], 1) << "tween " << i;
        ASSERT_EQ(kills[i], 1) << "tween " << i << " ended without exactly one OnKill";
    }
}

// ---- handles ----

TEST_F(TweenManagerTest, HandleGoesInactiveOnCompletionAndStaysSoAfterItsSlotIsReused) {
    EXPECT_FALSE(TweenHandle{}.IsActive());
    TweenHandle{}.SetEase(Ease::InQuad).Kill();  // a null handle ignores every call

    Animated a, b;
    // Starts as true, so the check below passes only if the callback ran and found the handle
    // already inactive.
    bool activeInsideOnComplete = true;
    TweenHandle old = Linear(a, 0, 1, 0.25f);
    old.OnComplete([&] { activeInsideOnComplete = old.IsActive(); });
    EXPECT_TRUE(old.IsActive());
    Step(0.25f);
    EXPECT_FALSE(old);
    EXPECT_FALSE(activeInsideOnComplete);

    Step(0.25f);                                     // recycles the finished tween's slot
    TweenHandle fresh = Linear(b, 0, 1, 1);          // most likely in that same slot
    // Any of these reaching the new tween would show below: InQuint would give about 0.001 instead
    // of 0.25 after a quarter, endless loops would keep it active at the end, and Kill would stop
    // it.
    old.SetEase(Ease::InQuint).SetLoops(-1).Kill();  // must not reach the new tween
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(fresh == old);
    Step(0.25f);
    EXPECT_FLOAT_EQ(b.value, 0.25f);
    Step(0.25f, 3);
    EXPECT_EQ(b.value, 1);
    EXPECT_FALSE(fresh.IsActive());
}

TEST_F(TweenManagerTest, HandleKillAndCompleteActOnTheirTweenOnly) {
    Animated a, b;
    int aDone = 0;
    TweenHandle ha = Linear(a, 0, 1, 1).OnComplete([&] { ++aDone; });
    TweenHandle hb = Linear(b, 0, 1, 1);
    Step(0.25f);
    // Takes effect inside the call, with no update in between: the value is at its end and
    // OnComplete has already run on return.
    ha.Complete();
    EXPECT_EQ(a.value, 1);
    EXPECT_EQ(aDone, 1);
    ha.Complete();  // already over
    EXPECT_EQ(aDone, 1);
    // Killing through the handle leaves the value where it was, so the next step must not move it
    // past 0.25.
    hb.Kill();
    Step(0.25f);
    EXPECT_FLOAT_EQ(b.value, 0.25f);
    EXPECT_FALSE(hb.IsActive());
}

// ---- loops ----

struct LoopCase {
    const char* name;
    // Cycles to play; -1 goes on without end, so those rows are never finished.
    int loops;
    TweenLoop type;
    int quarters;    // time played, in 0.25 s frames
    float expected;  // value then (linear 0 -> 1 over 1 s)
    bool finished;
};

void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.name;
}

class LoopTest : public TweenManagerTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTest, ValueAndEnd) {
    const LoopCase& c = GetParam();
    Animated a;
    int done = 0;
    TweenHandle h = Linear(a, 0, 1, 1).SetLoops(c.loops, c.type).OnComplete([&] { ++done; });
    Step(0.25f, c.quarters);
    EXPECT_FLOAT_EQ(a.value, c.expected);
    EXPECT_EQ(h.IsActive(), !c.finished);
    EXPECT_EQ(done, c.finished ? 1 : 0);
}

// Five quarters are 1.25 s: restart is at 0.25 of its second cycle, while yoyo is on its way back
// at 0.75. Endless yoyo at 45 quarters, or 11.25 s, has done 11 cycles, so the twelfth runs
// backward and gives 0.75. At 402 quarters, or 100.5 s, restart is at 0.5. Yoyo ends where its
// last cycle ends: at the start after 2 cycles, at the end after 3.
INSTANTIATE_TEST_SUITE_P(
    Tween, LoopTest,
    ::testing::Values(LoopCase{"RestartSecondCycle", 3, TweenLoop::Restart, 5, 0.25f, false},
                      LoopCase{"RestartEndsOnEnd", 3, TweenLoop::Restart, 12, 1.0f, true},
                      LoopCase{"YoyoComesBack", 2, TweenLoop::Yoyo, 5, 0.75f, false},
                      LoopCase{"YoyoEvenEndsOnStart", 2, TweenLoop::Yoyo, 8, 0.0f, true},
                      LoopCase{"YoyoOddEndsOnEnd", 3, TweenLoop::Yoyo, 12, 1.0f, true},
                      LoopCase{"EndlessYoyoBackward", -1, TweenLoop::Yoyo, 45, 0.75f, false},
                      LoopCase{"EndlessRestart", -1, TweenLoop::Restart, 402, 0.5f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenManagerTest, OneLongStepCrossesSeveralCycles) {
    Animated a, b;
    Linear(a, 0, 1, 1).SetLoops(3, TweenLoop::Restart);
    Linear(b, 0, 1, 1).SetLoops(-1, TweenLoop::Yoyo);
    // Two whole cycles and half of the third pass in one update, so the time left over must carry
    // across both boundaries. At 0.5 a yoyo reads the same in either direction; the quarter step
    // that follows tells them apart.
    Step(2.5f);
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(a.value, 0.75f);
    EXPECT_FLOAT_EQ(b.value, 0.75f);  // third cycle plays forward again
}

// ---- punch ----

struct PunchCase {
    const char* name;
    Vec3 punch;
    float duration;
    int vibrato;
    // At 0 the value must not swing behind its start; above 0 the swing back is expected to grow
    // with it.
    float elasticity;
};

void PrintTo(const PunchCase& c, std::ostream* os) {
    *os << c.name;
}

class PunchTest : public TweenManagerTest, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(PunchTest, ShakesAwayAndReturnsExactlyToTheStart) {
    const PunchCase& c = GetParam();
    const Vec3 start{1.0f, 1.0f, 1.0f};
    Vec3 scale = start;
    float most = 0, least = 0;
    int done = 0;
    tweens
        .Punch([&] { return scale; }, [&](Vec3 v) { scale = v; }, c.punch, c.duration, c.vibrato,
               c.elasticity)
        .OnComplete([&] { ++done; });
    // The loop takes 63 of these 64 parts, so the punch is still running for each sample in it.
    const float dt = c.duration / 64.0f;
    for (int i = 0; i < 63; ++i) {
        tweens.Update(dt, dt);
        // The offset's length along the punch direction, negative behind the start. What remains
        // after taking this part away is sideways movement, which must be zero up to rounding.
        float along = Dot(scale - start, c.punch.Normalized());
        most = std::max(most, along);
        least = std::min(least, along);
        ASSERT_NEAR((scale - start - c.punch.Normalized() * along).Length(), 0.0f, 1e-5f)
            << "left the punch axis";
    }
    EXPECT_GT(most, 0.5f * c.punch.Length());
    EXPECT_LE(most, c.punch.Length() + 1e-5f);
    // A swing back is expected only with some elasticity and enough swings. Springy has 10 * 1 =
    // 10 and must go back by more than 0.3 of its length. MoneyIcon has 1 * 0.1 = 0.1 and Stiff
    // has no elasticity, so both stay on the forward side.
    if (c.elasticity > 0 && c.vibrato * c.duration >= 3) {
        EXPECT_LT(least, -0.3f * c.punch.Length() * c.elasticity);
    } else {
        EXPECT_GE(least, -1e-6f);
    }
    // Two parts where one is left, so rounding in the 63 sums cannot leave the punch just short of
    // its end. The value must then equal the start exactly.
    tweens.Update(dt * 2, dt * 2);
    EXPECT_EQ(scale, start);
    EXPECT_EQ(done, 1);
}

INSTANTIATE_TEST_SUITE_P(Tween, PunchTest,
                         ::testing::Values(PunchCase{"Springy", {0.5f, 0.5f, 0.0f}, 1.0f, 10, 1.0f},
                                           PunchCase{"Stiff", {0.0f, 2.0f, 0.0f}, 0.5f, 10, 0.0f},
                                           PunchCase{"MoneyIcon", {1.05f, 1.05f, 1.0f}, 0.1f, 1, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
