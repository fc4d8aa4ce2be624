/*
 * Starts coroutines on a component, steps the engine a fixed number of frames and checks when they
 * resume, stop and are freed. Routine bodies write to a trace or counter passed by reference,
 * often tagged with the frame number, and the test compares that record between steps.
 * StartCoroutine runs a body up to its first wait before it returns, so what precedes that wait is
 * recorded in the frame of the call. The later fixture adds a counter of live coroutine frames,
 * which shows that a stopped routine is destroyed and not just left unresumed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class Host : public Component {};

class RoutineTest : public EngineTest {
protected:
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> trace;
};

// The trace holds one entry while the wait lasts and two once it is over, so tests can read the
// state of the wait from trace.size(). The wait is taken by value, which puts a copy in the
// coroutine frame; the trace is a reference and must outlive the routine.
Routine Waits(std::vector<std::string>& trace, WaitForSeconds wait) {
    trace.push_back("begin");
    co_await wait;
    trace.push_back("end@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, RunsToFirstWaitAtOnceAndNextFrameWaitsOneFrame) {
    auto body = [](std::vector<std::string>& t) -> Routine {
        t.push_back("a");
        co_await WaitForNextFrame{};
        t.push_back("b@" + std::to_string(Time::frameCount()));
    };
    host->StartCoroutine(body(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"a"}));
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b@1"}));
}

TEST_F(RoutineTest, SecondsCountGameTimeAndStandStillAtTimeScaleZero) {
    // At 60 frames a second, 0.5 s is 30 frames. The checks fall at 29 and 31 counted frames, one
    // to either side, so rounding in the summed frame times cannot tip the result.
    host->StartCoroutine(Waits(trace, WaitForSeconds{0.5f}));
    Time::SetTimeScale(0);
    // 120 frames are two seconds of real time, four times the wait, so a wait counted on the wrong
    // clock would end here.
    Frames(120);
    EXPECT_EQ(trace.size(), 1u) << "frozen game time must hold the wait";
    Time::SetTimeScale(1);
    Frames(29);
    EXPECT_EQ(trace.size(), 1u);
    Frames(2);
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScale) {
    auto body = [](std::vector<std::string>& t) -> Routine {
        co_await WaitForSecondsRealtime{0.5f};
        t.push_back("done");
    };
    // Game time stands still for the whole test, so progress can come only from the unscaled
    // clock.
    Time::SetTimeScale(0);
    host->StartCoroutine(body(trace));
    Frames(29);
    EXPECT_TRUE(trace.empty());
    Frames(2);
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(RoutineTest, FixedStepAndEndOfFrameAndUntil) {
    int steps = 0;
    bool flag = false;
    auto stepper = [](int& n) -> Routine {
        for (;;) {
            co_await WaitForFixedUpdate{};
            // Counting after the wait makes n the number of physics steps served; starting the
            // routine adds nothing.
            ++n;
        }
    };
    auto waiter = [](bool& f, std::vector<std::string>& t) -> Routine {
        // The condition refers to the test's own flag through two references, so a change made
        // between frames is seen at the next poll.
        co_await WaitUntil{[&f] { return f; }};
        t.push_back("until");
        co_await WaitForEndOfFrame{};
        t.push_back("eof");
    };
    host->StartCoroutine(stepper(steps));
    host->StartCoroutine(waiter(flag, trace));
    Seconds(1.0);
    // One second holds 1 / 0.02 = 50 physics steps, though it spans 60 frames.
    EXPECT_EQ(steps, 50);
    EXPECT_TRUE(trace.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"until", "eof"})) << "end-of-frame comes in the same frame";
}

TEST_F(RoutineTest, AnEndOfFrameLoopRunsOncePerFrame) {
    // A bar animated at the end of every frame: each wait ends in the next frame's pass, frame after frame.
    int ends = 0;
    auto loop = [](int& n) -> Routine {
        for (;;) {
            co_await WaitForEndOfFrame{};
            ++n;
        }
    };
    host->StartCoroutine(loop(ends));
    Frames(1);
    EXPECT_EQ(ends, 1);
    // One end from the first frame plus ten more gives 11. A wait that rejoined the pass being
    // served would push the count higher.
    Frames(10);
    EXPECT_EQ(ends, 11);
}

TEST_F(RoutineTest, NestedRoutineCompletesBeforeParentContinues) {
    auto child = [](std::vector<std::string>& t) -> Routine {
        t.push_back("child-start");
        co_await WaitForNextFrame{};
        co_await WaitForNextFrame{};
        t.push_back("child-end");
    };
    // The coroutine reads its captured child through the closure object, not through its own
    // frame, so the closure must live as long as the routine may run. Here it is a local of the
    // test body.
    auto parent = [child](std::vector<std::string>& t) -> Routine {
        co_await child(t);
        t.push_back("parent-after@" + std::to_string(Time::frameCount()));
    };
    host->StartCoroutine(parent(trace));
    // The child's two waits end in frames 1 and 2, and the parent goes on in frame 2 as well. The
    // third frame is spare: a handover that cost a frame would show as parent-after@3.
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"child-start", "child-end", "parent-after@2"}));
}

TEST_F(RoutineTest, NestedRoutinesHandOverWithinTheFrameWhateverTheyWaitFor) {
    bool flag = false;
    auto grandchild = [](std::vector<std::string>& t) -> Routine {
        t.push_back("g@" + std::to_string(Time::frameCount()));
        // Without this keyword the lambda would be an ordinary function and not a coroutine. It
        // finishes without waiting at all, so its parent must carry on inside the StartCoroutine
        // call, at frame 0.
        co_return;
    };
    auto child = [grandchild](std::vector<std::string>& t, bool& f) -> Routine {
        co_await grandchild(t);
        t.push_back("c@" + std::to_string(Time::frameCount()));
        co_await WaitUntil{[&f] { return f; }};
        t.push_back("c-until@" + std::to_string(Time::frameCount()));
    };
    auto parent = [child](std::vector<std::string>& t, bool& f) -> Routine {
        co_await child(t, f);
        t.push_back("p@" + std::to_string(Time::frameCount()));
        co_await WaitForEndOfFrame{};
        t.push_back("p-eof@" + std::to_string(Time::frameCount()));
    };
    RoutineHandle handle = host->StartCoroutine(parent(trace, flag));
    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"g@0", "c@0"}));
    flag = true;
    // In frame 3 the condition holds, the child ends, the parent resumes and its end-of-frame wait
    // is served, all within one step. The handle stands for the whole chain, so it stops running
    // when the outermost routine ends.
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"g@0", "c@0", "c-until@3", "p@3", "p-eof@3"}));
    EXPECT_FALSE(engine->Routines().IsRunning(handle));
    EXPECT_EQ(engine->Routines().Count(), 0u);
}

// Starts a routine from its Update once, in the frame it is asked to.
class StartsInUpdate : public Component {
public:
    std::function<void()> start;
    void Update() override {
        // The member is emptied before the call, so the callback runs once and may set a new one
        // for a later frame. The function being called lives in a temporary until the call
        // returns.
        if (start) std::exchange(start, nullptr)();
    }
};

// The name is taken by value because callers pass a temporary string: a reference would dangle
// after the first wait, while the frame's own copy lasts.
Routine Records(std::vector<std::string>& trace, std::string name) {
    for (;;) {
        trace.push_back(name + "@" + std::to_string(Time::frameCount()));
        co_await WaitForNextFrame{};
    }
}

Routine Counts(int& resumes) {
    for (;;) {
        // Counting comes before the wait, so a newly started routine adds one at once, and one
        // more in each later frame.
        ++resumes;
        co_await WaitForNextFrame{};
    }
}

TEST_F(RoutineTest, FrameWaitsBegunInAFrameEndInTheNextInTheOrderTheyBegan) {
    auto* starter = GameObject::Create("starter")->AddComponent<StartsInUpdate>();
    int spawnedResumes = 0;
    auto spawner = [](Host& h, int& resumes) -> Routine {
        co_await WaitForNextFrame{};
        // From inside the pass: enough routines that every list they join must grow.
        for (int i = 0; i < 100; ++i)
            h.StartCoroutine(Counts(resumes));
        co_await WaitForNextFrame{};
    };
    host->StartCoroutine(Records(trace, "a"));
    host->StartCoroutine(spawner(*host, spawnedResumes));
    host->StartCoroutine(Records(trace, "b"));
    Frames(1);
    EXPECT_EQ(spawnedResumes, 100) << "each ran to its first wait when started";
    // Set after frame 1, this fires in the Update of frame 2. Update comes before the pass that
    // ends next-frame waits, so late@2 precedes a@2, and the wait it began there must hold until
    // frame 3 instead of ending in the same frame's pass.
    starter->start = [this] { host->StartCoroutine(Records(trace, "late")); };
    Frames(2);
    // 100 when started in frame 1, then 100 in each of frames 2 and 3.
    EXPECT_EQ(spawnedResumes, 300);
    EXPECT_EQ(trace, (std::vector<std::string>{"a@0", "b@0", "a@1", "b@1", "late@2", "a@2", "b@2", "a@3",
                                               "b@3", "late@3"}));
}

TEST_F(RoutineTest, StoppedByDisableDestroyAndFromInsideItself) {
    host->StartCoroutine(Waits(trace, WaitForSeconds{0.1f}));
    host->SetEnabled(false);
    // The wait is 0.1 s, about 6 frames, so 20 frames would show an end@ entry if the routine were
    // still alive.
    Frames(20);
    EXPECT_EQ(trace.size(), 1u) << "a disabled host's routines are stopped";

    host->SetEnabled(true);
    trace.clear();
    host->StartCoroutine(Waits(trace, WaitForSeconds{0.1f}));
    // The host is not used after this point; the last part works on a fresh object.
    GameObject::Destroy(&host->gameObject());
    Frames(20);
    EXPECT_EQ(trace.size(), 1u);

    Host* other = GameObject::Create("other")->AddComponent<Host>();
    auto selfStop = [](Host& h, std::vector<std::string>& t) -> Routine {
        co_await WaitForNextFrame{};
        // A coroutine gives up control only at a suspension point, so stopping it from inside
        // cannot cut the running body short. The next line still executes, and the following wait
        // is where it ends.
        h.StopAllCoroutines();
        t.push_back("continues until its next wait");
        co_await WaitForNextFrame{};
        t.push_back("never");
    };
    trace.clear();
    other->StartCoroutine(selfStop(*other, trace));
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"continues until its next wait"}));
    EXPECT_EQ(engine->Routines().Count(), 0u);
}

TEST_F(RoutineTest, ThrowingRoutineStopsWholeChainAndIsLogged) {
    enginetest::LogCapture log(LogLevel::Error);
    auto failing = []() -> Routine {
        // Waiting first makes the exception arise in a resume during frame 1, outside the
        // StartCoroutine call.
        co_await WaitForNextFrame{};
        throw std::runtime_error("boom");
    };
    auto parent = [failing](std::vector<std::string>& t) -> Routine {
        co_await failing();
        t.push_back("parent must not continue");
    };
    host->StartCoroutine(parent(trace));
    Frames(3);
    EXPECT_TRUE(trace.empty());
    // One entry for a chain of two routines: the error is reported once, not again for the parent.
    EXPECT_EQ(log.Count("boom"), 1);
    EXPECT_EQ(engine->Routines().Count(), 0u);
}

TEST_F(RoutineTest, RefusedOnInactiveHost) {
    enginetest::LogCapture log;
    host->gameObject().SetActive(false);
    EXPECT_FALSE(host->StartCoroutine(Waits(trace, WaitForSeconds{0.1f})));
    // The empty trace shows that making a Routine runs none of its body; without a successful
    // start even "begin" is not recorded.
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(log.Count("inactive"), 1);
}

}  // namespace

namespace {

// Counts the frames of routines that are still alive, through a local whose destructor runs when the
// frame goes.
struct FrameAlive {
    int& alive;
    explicit FrameAlive(int& a) : alive(a) { ++alive; }
    ~FrameAlive() { --alive; }
};

Routine WaitsOnce(int& alive, int& resumed, int kind) {
    // Constructed when the body first runs and destroyed when it finishes or when its suspended
    // frame is destroyed, so alive covers both ways out.
    FrameAlive guard(alive);
    switch (kind) {
        case 0:
            co_await WaitForNextFrame{};
            break;
        case 1:
            co_await WaitForFixedUpdate{};
            break;
        case 2:
            co_await WaitForEndOfFrame{};
            break;
        case 3:
            // Far longer than the few frames these tests step, so this wait ends by being stopped
            // or by shutdown, as does the condition below that is never true.
            co_await WaitForSeconds{100};
            break;
        case 4:
            co_await WaitForSecondsRealtime{100};
            break;
        default:
            co_await WaitUntil{[] { return false; }};
    }
    ++resumed;
}

// Each start makes two live frames, its own and the nested one, and would add two to resumed if it
// ran to the end. Six kinds therefore give alive == 12.
Routine NestsOne(int& alive, int& resumed, int kind) {
    FrameAlive guard(alive);
    co_await WaitsOnce(alive, resumed, kind);
    ++resumed;
}

// The counters outlive the engine, whose shutdown frees the routines still waiting.
class StoppedRoutineTest : public RoutineTest {
protected:
    int alive = 0, resumed = 0;
    void TearDown() override {
        // The check must come after the base teardown, since routines with long waits may hold
        // their frames until the engine shuts down.
        RoutineTest::TearDown();
        EXPECT_EQ(alive, 0) << "shutting down frees every frame";
    }
};

TEST_F(StoppedRoutineTest, AStoppedRoutineOfAnyWaitNeverResumesAndIsFreedWithinTheFrame) {
    Host* other = GameObject::Create("other")->AddComponent<Host>();
    std::vector<RoutineHandle> handles;
    for (int kind = 0; kind < 6; ++kind) {
        handles.push_back(host->StartCoroutine(WaitsOnce(alive, resumed, kind)));
        other->StartCoroutine(WaitsOnce(alive, resumed, kind));
    }
    ASSERT_EQ(alive, 12);
    host->StopAllCoroutines();  // the other host's routines go on
    for (RoutineHandle h : handles)
        EXPECT_FALSE(engine->Routines().IsRunning(h));
    EXPECT_EQ(engine->Routines().Count(), 6u);
    // Twelve frames less the six stopped leaves six, and the two waits that end here bring alive
    // to 4.
    Frames(1);  // no physics step yet: 1/60 s < 0.02 s
    EXPECT_EQ(resumed, 2) << "the other host's next-frame and end-of-frame waits ended";
    EXPECT_EQ(alive, 4) << "and every stopped frame is freed by the end of the frame";
    // Two frames make about 0.033 s, past the first 0.02 s physics step.
    Frames(1);
    EXPECT_EQ(resumed, 3) << "its physics-step wait too";
    // A stale handle stays stale though its slot now serves another routine.
    host->StartCoroutine(WaitsOnce(alive, resumed, 3));
    for (RoutineHandle h : handles)
        EXPECT_FALSE(engine->Routines().IsRunning(h));
}

TEST_F(StoppedRoutineTest, ARoutineStoppedWhileItsNestedOneWaitsNeverGoesOnAndBothAreFreed) {
    for (int kind = 0; kind < 6; ++kind)
        host->StartCoroutine(NestsOne(alive, resumed, kind));
    ASSERT_EQ(alive, 12);
    host->StopAllCoroutines();
    Frames(3);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(alive, 0);
}

}  // namespace
