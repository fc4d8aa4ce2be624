// The social SDK brought up by the start-up scene: activation reported on success, a log line on failure.
#include <gtest/gtest.h>

#include "adapters/SimulatedSocialSdk.h"
#include "engine/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "game/services/ServicesHolder.h"
#include "game/services/social/SocialInit.h"

using namespace game;

namespace {

// Builds a scene with a SocialInit component over a simulated SDK, runs a few frames, then
// compares the SDK's counters, the number of events raised and the captured log. Build registers
// the SDK before it creates the component and subscribes before a frame runs, so the start finds
// both in place. The SDK's answer comes on a later drain, so a test has to run frames before it
// checks anything.
class SocialInitTest : public enginetest::EngineTest {
protected:
    SimulatedSocialSdk sdk;
    enginetest::LogCapture log{engine::LogLevel::Info};
    int initialized = 0;

    SocialInit* Build(ISocialSdk* bundled) {
        ServicesHolder::AddToScene({.social = bundled});
        auto* social = engine::GameObject::Create("SocialInit")->AddComponent<SocialInit>();
        social->onInitialized.Add([this] { ++initialized; });
        return social;
    }
};

TEST_F(SocialInitTest, ASuccessfulStartReportsTheActivationAndRaisesTheEventOnce) {
    Build(&sdk);
    Frames(3);
    EXPECT_EQ(sdk.InitCount(), 1);
    EXPECT_EQ(sdk.ActivateAppCount(), 1);
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(log.Count("Failed to Initialize the Social SDK"), 0);
}

TEST_F(SocialInitTest, AFailedStartOnlyWritesALine) {
    sdk.SetFailInit(true);
    Build(&sdk);
    Frames(3);
    EXPECT_EQ(sdk.InitCount(), 1);
    EXPECT_EQ(sdk.ActivateAppCount(), 0);
    EXPECT_EQ(initialized, 0);
    EXPECT_EQ(log.Count("Failed to Initialize the Social SDK"), 1);
}

TEST_F(SocialInitTest, AnSdkAlreadyUpIsNotInitialisedAgain) {
    // Brings the SDK up before the component exists, so the InitCount of 1 below comes from this
    // call alone.
    sdk.Init(nullptr, nullptr);
    SocialInit* social = Build(&sdk);
    Frames(2);
    EXPECT_EQ(sdk.InitCount(), 1);
    EXPECT_EQ(sdk.ActivateAppCount(), 1);
    EXPECT_EQ(initialized, 1);
    social->InitializeSocial();
    EXPECT_EQ(sdk.ActivateAppCount(), 2) << "each start reports one activation";
}

TEST_F(SocialInitTest, AComponentGoneBeforeTheSdkAnswersIsLeftAlone) {
    SocialInit* social = Build(&sdk);
    Frames(1);  // Start asked the SDK; its answer waits for the next drain
    // Destroyed while the answer is still pending: when it arrives it must neither report an
    // activation nor raise the event.
    engine::Component::Destroy(social);
    Frames(3);
    EXPECT_EQ(sdk.ActivateAppCount(), 0);
    EXPECT_EQ(initialized, 0);
}

TEST_F(SocialInitTest, WithoutAnSdkTheStartFailsWithALine) {
    // A null SDK ends like a refused Init: one log line and no event.
    Build(nullptr);
    Frames(2);
    EXPECT_EQ(initialized, 0);
    EXPECT_EQ(log.Count("Failed to Initialize the Social SDK"), 1);
}

}  // namespace
