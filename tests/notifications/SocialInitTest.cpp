// The social SDK brought up by the start-up scene: activation reported on success, a log line on failure.
#include <gtest/gtest.h>

#include "adapters/SimulatedSocialSdk.h"
#include "engine/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "game/services/social/SocialInit.h"
#include "game/services/social/SocialSetup.h"

using namespace game;

namespace {

class SocialInitTest : public enginetest::EngineTest {
protected:
    SimulatedSocialSdk sdk;
    SocialSetup setup{sdk};
    enginetest::LogCapture log{engine::LogLevel::Info};
    int initialized = 0;

    SocialInit* Build() {
        SocialSetup::AddToScene();
        SocialInit* social = SocialInit::instance();
        social->onInitialized.Add([this] { ++initialized; });
        return social;
    }
};

TEST_F(SocialInitTest, ASuccessfulStartReportsTheActivationAndRaisesTheEventOnce) {
    Build();
    Frames(3);
    EXPECT_EQ(sdk.InitCount(), 1);
    EXPECT_EQ(sdk.ActivateAppCount(), 1);
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(log.Count("Failed to Initialize the Social SDK"), 0);
}

TEST_F(SocialInitTest, AFailedStartOnlyWritesALine) {
    sdk.SetFailInit(true);
    Build();
    Frames(3);
    EXPECT_EQ(sdk.InitCount(), 1);
    EXPECT_EQ(sdk.ActivateAppCount(), 0);
    EXPECT_EQ(initialized, 0);
    EXPECT_EQ(log.Count("Failed to Initialize the Social SDK"), 1);
}

TEST_F(SocialInitTest, AnSdkAlreadyUpIsNotInitialisedAgain) {
    sdk.Init(nullptr, nullptr);
    SocialInit* social = Build();
    Frames(2);
    EXPECT_EQ(sdk.InitCount(), 1);
    EXPECT_EQ(sdk.ActivateAppCount(), 1);
    EXPECT_EQ(initialized, 1);
    social->InitializeSocial();
    EXPECT_EQ(sdk.ActivateAppCount(), 2) << "each start reports one activation";
}

TEST_F(SocialInitTest, AComponentGoneBeforeTheSdkAnswersIsLeftAlone) {
    SocialInit* social = Build();
    Frames(1);  // Start asked the SDK; its answer waits for the next drain
    engine::Component::Destroy(social);
    Frames(3);
    EXPECT_EQ(sdk.ActivateAppCount(), 0);
    EXPECT_EQ(initialized, 0);
}

TEST_F(SocialInitTest, WithoutAnSdkTheStartFailsWithALine) {
    SocialInit::SetSdk(nullptr);
    Build();
    Frames(2);
    EXPECT_EQ(initialized, 0);
    EXPECT_EQ(log.Count("Failed to Initialize the Social SDK"), 1);
    SocialInit::SetSdk(&sdk);
}

}  // namespace
