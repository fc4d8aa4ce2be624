// The simulated ad network's overlay follows the shown ad: nothing without one; over a rewarded video the
// countdown and its bar run with the close button offered all along; held at its end, a watched video
// shows "Reward earned" and waits for the close; one closed early earns nothing and shows no mark. Its
// words are the game's texts, in the player's language.
#include <gtest/gtest.h>

#include <memory>

#include "adapters/SimulatedAdOverlay.h"
#include "engine/ui/EventSystem.h"
#include "game/GameFixture.h"
#include "game/util/LocalizationManager.h"

namespace {

using game::SimulatedAdMediation;
using game::SimulatedAdOverlay;

class SimulatedAdOverlayTest : public gametest::GameTest {
protected:
    game::LocalizationManager* texts = [] {
        auto* manager = engine::GameObject::Create("Localization")->AddComponent<game::LocalizationManager>();
        manager->languageAsset = gametest::ShippedContent().texts;
        manager->GetDictionary("English", std::nullopt);
        return manager;
    }();
    engine::EventSystem events;
    std::unique_ptr<SimulatedAdMediation> network = std::make_unique<SimulatedAdMediation>(
        SimulatedAdMediation::Options{.loadSeconds = 0.2f, .rewardedSeconds = 3, .holdAtEnd = true});
    SimulatedAdOverlay* overlay = nullptr;
    int granted = 0, closed = 0;

    SimulatedAdOverlayTest() {
        engine->AddSystem(network.get());
        overlay = SimulatedAdOverlay::Create(*network);
        network->Events().rewardedGranted.Add([this] { ++granted; });
        network->Events().rewardedClosed.Add([this] { ++closed; });
        network->Init("");
        Seconds(0.5);
    }
    bool Shown() const { return overlay->screen->IsActiveInHierarchy(); }
    void Close() {
        ASSERT_TRUE(events.Click(overlay->closeButton->gameObject())) << "the close button is on top";
        Frames(2);
    }
};

TEST_F(SimulatedAdOverlayTest, AWatchedVideoCountsDownThenShowsItsRewardAndWaitsForTheClose) {
    EXPECT_FALSE(Shown());
    network->ShowRewardedVideo();
    Frames(2);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(overlay->title->text, "Rewarded video");
    EXPECT_EQ(overlay->countdown->text, "Reward in 3 s");
    EXPECT_EQ(overlay->hint->text, "Closing before the end earns nothing");
    EXPECT_FALSE(overlay->rewardMark->IsActiveSelf());
    Seconds(1.5);
    EXPECT_EQ(overlay->countdown->text, "Reward in 2 s");
    EXPECT_NEAR(overlay->bar->fillAmount(), 0.5f, 0.05f);
    texts->GetDictionary("Russian", std::nullopt);
    EXPECT_EQ(overlay->countdown->text, "Награда через 2 с")
        << "the running count in the new language at once";
    texts->GetDictionary("English", std::nullopt);

    Seconds(2);
    EXPECT_TRUE(Shown()) << "held at its end for the player's close";
    EXPECT_EQ(overlay->countdown->text, "Close to collect");
    EXPECT_FALSE(overlay->hint->gameObject().IsActiveSelf()) << "closing now costs nothing";
    EXPECT_TRUE(overlay->rewardMark->IsActiveSelf());
    Close();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(SimulatedAdOverlayTest, AVideoClosedEarlyEarnsNothing) {
    network->ShowRewardedVideo();
    Seconds(1);
    Close();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(overlay->rewardMark->IsActiveSelf());
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(closed, 1);
}

}  // namespace
