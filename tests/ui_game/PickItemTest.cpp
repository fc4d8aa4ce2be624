// The pick-item popup before every third level of the run: one free card, then videos, then continue.
#include "InGameFixture.h"
#include "game/core/DataHelper.h"
#include "game/gameplay/GunsConfig.h"
#include "game/ui/game/OnGamePickGunUI.h"
#include "game/ui/game/OnGamePickItemPopup.h"
#include "game/ui/game/OnGamePickSupportUI.h"

using namespace game;

namespace ingametest {
namespace {

// Boots at chosen level counts of the run and follows the pick-item popup from its first card to
// the start of play. StartAt's last argument sets that count directly, which skips the step that
// otherwise moves a start away from popup levels. Popup() yields null for a popup that exists but
// is hidden, so both absence and closing are checked with it. The rule behind the offer is also
// tried by itself, without a boot.
class PickItemTest : public InGameTest {
protected:
    static OnGamePickItemPopup* Popup() {
        OnGamePickItemPopup* popup = OnGamePickItemPopup::instance();
        return popup && popup->gameObject().IsActiveInHierarchy() ? popup : nullptr;
    }
};

TEST(PickItemRule, EveryThirdLevelOfTheRunOffersIt) {
    // The count starts at 0, so the third level has count 2: with a step of 3 the offer comes when
    // count + 1 divides by 3, as for 2, 5 and 8.
    const std::pair<int, bool> cases[] = {{0, false}, {1, false}, {2, true},
                                          {3, false}, {5, true},  {8, true}};
    for (const auto& [level, offered] : cases) {
        OnGameData progress;
        progress.CurrentLevel = level;
        EXPECT_EQ(GamePanel::OffersPickItem(progress, 3), offered) << "level " << level;
    }
    OnGameData progress;
    EXPECT_FALSE(GamePanel::OffersPickItem(progress, 0)) << "a count of 0 switches it off";
}

TEST_F(PickItemTest, OnePickIsFreeTheRestCostAVideoAndContinueStartsPlay) {
    StartAt(0, 1, 1000, 2);
    Boot();
    OnGamePickItemPopup* popup = Popup();
    ASSERT_NE(popup, nullptr) << "the third level of the run";
    // Boot's wait only needs the tap-to-play button to be active, which it is even under the
    // popup. The raycast tells what a finger would hit, and that may be a child of the button.
    const engine::GameObject* top =
        input.Raycast(engine::EventSystem::ScreenCentreOf(Panel()->btnHowToPlay->gameObject()));
    EXPECT_FALSE(top && top->transform().IsChildOf(&Panel()->btnHowToPlay->transform()))
        << "the popup covers the tap-to-play button";
    Frames(1);
    EXPECT_EQ(State(), GAME_STATE::GAME_PREPARE);
    EXPECT_FALSE(Shown(popup->btnContinue));
    ASSERT_TRUE(Shown(popup->gunItem) && Shown(popup->supportItem) && Shown(popup->specialItem));
    EXPECT_FALSE(Shown(popup->healthItem)) << "two health points left: no heal cards";
    EXPECT_EQ(popup->gunItem->_item->id, 1) << "the next gun level";

    Tap(popup->gunItem->btnActive);
    EXPECT_EQ(Progress().gunPick, 1);
    EXPECT_TRUE(popup->gunItem->isActive);
    EXPECT_TRUE(Shown(popup->btnContinue));
    EXPECT_TRUE(Shown(popup->supportItem->btnVideo)) << "the rest now cost a video";
    EXPECT_FALSE(Shown(popup->gunItem->btnVideo));

    const int shields =
        DataHelper::GetInt(DataManager::instance()->userData.items, "SupportItemItemCount_2", 2);
    // The support card is not always the same item, so its name is kept and the stored count is
    // checked only when it was the shield.
    const std::string picked = popup->supportItem->_item->name;
    Tap(popup->supportItem->btnActive);
    EXPECT_EQ(Count("reward_request"), 1);
    EXPECT_FALSE(popup->supportItem->isActive) << "not before the video's end";
    ASSERT_TRUE(RunUntil([popup] { return popup->supportItem->isActive; }, 5));
    if (picked == "Shield") {
        // The default is 0 here, not 2, so a grant that was never stored fails instead of passing
        // for an old count.
        EXPECT_EQ(DataHelper::GetInt(DataManager::instance()->userData.items, "SupportItemItemCount_2", 0),
                  shields + 1);
    }

    Tap(popup->btnContinue);
    EXPECT_EQ(State(), GAME_STATE::GAME_PLAY);
    Seconds(0.5);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(PickItemTest, LowHealthOffersTwoHealCardsAndTheOtherLevelsNone) {
    // The save has to exist before it is loaded and changed; StartAt afterwards would put the
    // health back.
    StartAt(0, 1, 1000, 2);
    game::UserData user;
    game::UserData::Load(user, dir);
    user.onGameData.Health = 1;
    ASSERT_TRUE(user.Save(dir));
    Boot();
    OnGamePickItemPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(popup->healthItem));
    EXPECT_FALSE(Shown(popup->specialItem));
    EXPECT_EQ(popup->supportItem->_item->name, "Heal");
    EXPECT_EQ(popup->healthItem->_item->name, "Heal");
}

TEST_F(PickItemTest, OtherLevelsGoStraightToTheTap) {
    // With a count of 1, 1 + 1 does not divide by 3. Play() then also fails if anything covers the
    // button.
    StartAt(0, 1, 1000, 1);
    Boot();
    EXPECT_EQ(Popup(), nullptr);
    Play();
}

}  // namespace
}  // namespace ingametest
