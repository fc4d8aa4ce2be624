// A frame in which nothing is created or destroyed allocates nothing on the heap, whatever runs in it,
// and transform tweens, once the tween manager has warmed up, start, play and end without allocating.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/TransformTweens.h"
#include "engine/routine/Routine.h"
#include "support/AllocationCounter.h"

using namespace engine;
using enginetest::EngineTest;
using testsupport::Allocations;

namespace {

class Mover : public Component {
public:
    Event<int> moved;
    int frames = 0;

protected:
    // Both FixedUpdate and Update raise this counter, so it is a changing value for the event to
    // carry and not a count of rendered frames.
    void FixedUpdate() override { ++frames; }
    void Update() override {
        Vec3 p = transform().GetLocalPosition();
        p.x += Time::deltaTime();
        transform().SetLocalPosition(p);
        moved.Invoke(++frames);
    }
    // Reads the world pose after Update has moved the object, so the measured frames include
    // recomputing it.
    void LateUpdate() override { seenX_ = transform().GetPosition().x; }

private:
    float seenX_ = 0;
};

class Stepper : public EngineSystem {
public:
    // Registered for two phases, so Run is called for the frame's update and again after physics
    // steps.
    Stepper() : EngineSystem(PhaseBit(SystemPhase::Update) | PhaseBit(SystemPhase::AfterFixedUpdate)) {}
    int runs = 0;
    void Run(SystemPhase) override { ++runs; }
};

Routine EveryKindOfWait(int& laps) {
    for (;;) {
        co_await WaitForNextFrame{};
        co_await WaitForFixedUpdate{};
        co_await WaitForSeconds{0.05f};
        co_await WaitForSecondsRealtime{0.05f};
        // Already true whenever it is polled, since laps starts at zero and only rises: it
        // exercises the polling without holding up the lap.
        co_await WaitUntil{[&laps] { return laps >= 0; }};
        co_await WaitForEndOfFrame{};
        ++laps;
    }
}

class SteadyFrameTest : public EngineTest {};

TEST_F(SteadyFrameTest, ASteadyFrameAllocatesNothing) {
    for (int i = 0; i < 200; ++i)
        GameObject::Create("idle");
    Stepper stepper;
    engine->AddSystem(&stepper);
    int laps = 0;
    int heard = 0;
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"Idle", 1.0f}, {"Run", 0.5f}};
    controller->transitions = {{"Idle", "Run", {{AnimatorCondition::Mode::If, "running"}}},
                               {"Run", "Idle", {{AnimatorCondition::Mode::IfNot, "running"}}}};
    // Twenty objects, each with a parented child, an event listener, a routine, an animator and a
    // tween, bring the engine's per-frame work together.
    for (int i = 0; i < 20; ++i) {
        GameObject* go = GameObject::Create("mover");
        GameObject::Create("child")->transform().SetParent(&go->transform());
        Mover* m = go->AddComponent<Mover>();
        m->moved.Add(*m, [&heard](int) { ++heard; });
        m->StartCoroutine(EveryKindOfWait(laps));
        Animator* animator = go->AddComponent<Animator>();
        animator->controller = controller;
        animator->SetBool("running", true);
        // Looping without end keeps the tween active through the measured frames, so neither its
        // start nor its end falls among them.
        DOLocalMoveY(go->transform(), 5, 1).SetLoops(-1, TweenLoop::Yoyo);
    }
    Frames(30);  // every list and pool has grown to its size

    const size_t before = Allocations();
    Frames(60);
    EXPECT_EQ(Allocations() - before, 0u);
    // The checks below guard against an empty success: zero allocations would prove nothing if the
    // routines, events and systems had stood still. The counts include the warm-up frames.
    EXPECT_GT(laps, 20) << "the routines went round";
    EXPECT_GT(heard, 0);
    EXPECT_GT(stepper.runs, 60);
}

TEST_F(SteadyFrameTest, TransformTweensAllocateNothingOnceWarm) {
    std::vector<Transform*> targets;
    for (int i = 0; i < 32; ++i)
        targets.push_back(&GameObject::Create("target")->transform());
    // Starts 32 x 5 = 160 tweens. Each lasts 0.1 s, about 6 frames, so the 10 frames stepped cover
    // start, play and end. Several drive the same position, which does not matter because the test
    // checks their cost and not where the targets land.
    auto playAll = [&] {
        for (Transform* t : targets) {
            DOLocalMove(*t, {1, 2, 3}, 0.1f);
            DOLocalMoveX(*t, 4, 0.1f);
            DOMove(*t, {0, 1, 0}, 0.1f);
            DOScale(*t, {2, 2, 2}, 0.1f);
            DOLocalRotate(*t, {0, 90, 0}, 0.1f);
        }
        Frames(10);  // long enough for every tween to end
    };
    playAll();
    // The first round must have ended completely, or the second would need room for more tweens
    // than the warm-up had provided.
    ASSERT_EQ(engine->Tweens().ActiveCount(), 0u);
    const size_t before = Allocations();
    playAll();
    EXPECT_EQ(Allocations() - before, 0u);
    EXPECT_NEAR(targets[0]->GetLocalScale().x, 2, 1e-5);
}

}  // namespace
