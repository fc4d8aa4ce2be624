// The animator's state advanced by the engine: transitions on parameters, consumed triggers, normalized
// time under speed and time scale, and the return to the initial pose.
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Time.h"

using namespace engine;
using enginetest::EngineTest;
using Mode = AnimatorCondition::Mode;

namespace {

// The "Die" entry's empty source name makes it reachable from whichever state is current. The last
// entry has no conditions and waits for normalized time 1.0, so Attack returns to Idle after its
// 0.4 s.
std::shared_ptr<AnimatorController> Character() {
    auto c = std::make_shared<AnimatorController>();
    c->states = {{"Idle", 1.0f}, {"Run", 0.5f}, {"Attack", 0.4f, false}, {"Die", 1.0f, false}};
    c->transitions = {
        {"", "Die", {{Mode::Trigger, "die"}}},
        {"Idle", "Run", {{Mode::If, "running"}}},
        {"Run", "Idle", {{Mode::IfNot, "running"}}},
        {"Idle", "Attack", {{Mode::Trigger, "attack"}}},
        {"Attack", "Idle", {}, 1.0f},  // back once the swing has played
    };
    return c;
}

// Gives every test a fresh hero with its own controller. No frame is run here, so a test has to
// step the engine before it expects a transition.
class AnimatorTest : public EngineTest {
protected:
    Animator* animator = nullptr;
    void SetUp() override {
        animator = GameObject::Create("hero")->AddComponent<Animator>();
        animator->controller = Character();
    }
};

TEST_F(AnimatorTest, TheEngineAdvancesStatesAndConsumesTheTriggersItUses) {
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    animator->SetTrigger("attack");
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Attack");
    EXPECT_FALSE(animator->IsTriggerSet("attack")) << "the transition consumed it";
    // 0.2 s of the 0.4 s swing is 0.5. The tolerance of 0.05 is 0.02 s, a little more than one 60
    // Hz frame, which covers the frame that entered the state.
    Seconds(0.2);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 0.05f);
    Seconds(0.3);
    EXPECT_EQ(animator->CurrentState(), "Idle") << "the swing played to its end";

    // No transition names this trigger. Setting it together with "running" shows that taking a
    // transition clears the triggers in its own conditions and leaves others alone.
    animator->SetTrigger("unused");
    animator->SetBool("running", true);
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Run");
    EXPECT_TRUE(animator->IsTriggerSet("unused")) << "a trigger no transition takes stays set";
    animator->SetTrigger("die");
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Die") << "from any state";
}

TEST_F(AnimatorTest, SpeedAndTimeScaleSetThePace) {
    Frames(1);
    // The first frame may already have moved the time on, so the test measures a difference: 0.25
    // s at speed 2 is 0.5 of a 1 s state.
    const float start = animator->NormalizedTime();
    animator->speed = 2;
    Seconds(0.25);
    EXPECT_NEAR(animator->NormalizedTime() - start, 0.5f, 0.02f) << "a 1 s state at speed 2";
    Time::SetTimeScale(0);
    const float frozen = animator->NormalizedTime();
    Seconds(1);
    EXPECT_EQ(animator->NormalizedTime(), frozen) << "game time stands still";
    // Disabled before the time scale returns to 1, with no frame in between. Otherwise the
    // animator could advance and the comparison with the frozen value would fail.
    animator->SetEnabled(false);
    Time::SetTimeScale(1);
    Seconds(1);
    EXPECT_EQ(animator->NormalizedTime(), frozen) << "a disabled animator is not advanced";
    EXPECT_TRUE(engine->State<AnimatorSystem>().Animators().empty());
}

TEST_F(AnimatorTest, RebindReturnsToTheInitialPose) {
    animator->SetBool("running", true);
    Seconds(0.5);
    ASSERT_EQ(animator->CurrentState(), "Run");
    // Run has no transition on "attack", and no frame follows before Rebind, so the trigger is
    // still set when Rebind has to clear it.
    animator->SetTrigger("attack");
    animator->SetFloat("aim", 3);
    animator->Rebind();
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_EQ(animator->NormalizedTime(), 0);
    EXPECT_FALSE(animator->GetBool("running"));
    EXPECT_FALSE(animator->IsTriggerSet("attack"));
    EXPECT_EQ(animator->GetFloat("aim"), 0);
    // One more frame shows that nothing was left behind: a surviving "running" would lead to Run,
    // a surviving "attack" to Attack.
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

}  // namespace
