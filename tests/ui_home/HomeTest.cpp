// The home screen as a player meets it: the roads in (the hero button, the pause popup's home button, the
// end of a trial) and out (fight), the character shop on the turntable, the weapon panel, and a loading
// screen that never traps the player.
#include "HomeFixture.h"

#include "game/catalogue/GameConfigs.h"
#include "game/catalogue/GlobalConfig.h"
#include "game/core/DataHelper.h"
#include "game/core/Define.h"
#include "game/gameplay/GunsConfig.h"
#include "game/ui/framework/MessagePopup.h"
#include "game/ui/game/PausePopup.h"
#include "game/ui/game/TopBarManager.h"
#include "game/ui/home/CharacterShopOnHome.h"
#include "game/ui/home/HomePanel.h"
#include "game/ui/home/VideoButtonUI.h"

using namespace game;
using gametest::RecordedEvent;

namespace ingametest {
namespace {

// Positions in the shipped catalogue: 0 owned from the start, 1 bought for 500 coins, 2 unlocked by two
// videos, 4 by three, 10 locked.
constexpr int kBuy = 1, kVideo2 = 2, kVideo3 = 4, kLock = 10;

// The helpers look their objects up again at every call instead of holding pointers, because the
// tests travel between home and level scenes. Shop() is null while there is no home screen, so
// PageTo and the tests that use it must call GoHome first.
class HomeTest : public HomeScreenTest {
protected:
    static CharacterShopOnHome* Shop() { return Home() ? Home()->shop.Get() : nullptr; }
    // A failed ASSERT in a helper like this one leaves only the helper. The calling test runs on
    // and reports its own failures after it.
    void Fight() {
        Tap(Home()->btnFight);
        ASSERT_TRUE(RunUntil([] { return Waiting(); }, 4)) << "fight did not lead back into a level";
    }
    static UserData& User() { return DataManager::instance()->userData; }
    static int Stored(std::string_view key) { return DataHelper::GetInt(User().items, key, 0); }
    static int Selected() { return Stored(Define::CHARACTER::Selected); }
    // Hands out a reference into the live catalogue: tests write `type` through it to make a
    // character owned, and read it back to see what the shop did. The id is an unchecked index.
    static CharacterItem& Character(int id) { return GlobalConfig::instance()->characters[id]; }
    /// Shows character `id` with the arrows, as a player pages to it.
    void PageTo(int id) {
        // Pages forwards only, so a lower id is reached by wrapping past the last character. Each
        // owned character passed on the way becomes the selection. The limit of 20 taps turns an
        // arrow that does nothing into a failed assertion instead of an endless loop.
        for (int i = 0; i < 20 && Shop()->current != id; ++i)
            Tap(Home()->btnNext);
        ASSERT_EQ(Shop()->current, id);
    }
    // Searches from the newest event backwards, so after two taps on the same button it gives the
    // second one. The result points into the recorder's own list and is null when no such event
    // was recorded.
    const RecordedEvent* Last(const std::string& name) const {
        for (auto it = analytics.events.rbegin(); it != analytics.events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    static std::string ActionText(const engine::Ref<engine::Text>& text) { return Text(text); }
};

bool HasParam(const RecordedEvent& e, const std::string& key) {
    for (const auto& p : e.params)
        if (p.name == key) return true;
    return false;
}

// A missing key reads as false but also records a failure, so EXPECT_FALSE on this result cannot
// pass merely because the parameter was never sent. HasParam is the one to use when absence is
// what a test expects.
bool BoolParam(const RecordedEvent& e, const std::string& key) {
    for (const auto& p : e.params)
        if (p.name == key) return std::get<std::string>(p.value) == "True";  // flags reach it as words
    ADD_FAILURE() << e.name << " has no " << key;
    return false;
}

TEST_F(HomeTest, HeroesThenFightPlaysTheSameLevelAndPauseHomeComesBackToo) {
    // A stage and level other than 0 make the check meaningful: a fight that started the progress
    // again would load another scene and show zeros below.
    StartAt(1, 1);
    Boot();
    GoHome();
    EXPECT_TRUE(Shown(Home()->btnFight));
    EXPECT_TRUE(Shown(TopBarManager::existing()->txtCurrency)) << "the money is on the home screen";
    EXPECT_FALSE(Shown(TopBarManager::existing()->btnPause));
    Fight();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().GetName(), "Game1");
    EXPECT_EQ(Progress().CurrentStage, 1);
    EXPECT_EQ(Progress().CurrentLevelOnStage, 1);

    Play();
    Tap(TopBarManager::existing()->btnPause);
    Seconds(1);
    Tap(PausePopup::instance()->btnHome);
    ASSERT_TRUE(RunUntil(AtHome, 3)) << "the pause popup's home button left the player on the loading screen";
    // The time scale belongs to the engine, not to a scene, so a value left over from the pause
    // would follow the player home.
    EXPECT_EQ(engine::Time::timeScale(), 1);
    Tap(Home()->btnBack);
    ASSERT_TRUE(RunUntil([] { return Waiting(); }, 4)) << "back leads into the level like fight";
}

TEST_F(HomeTest, TheShopOpensOnTheFirstCharacterStillToObtainOrOnTheSelectionWhenAllAreOwned) {
    StartAt(0, 0);
    Boot();
    // Owning 1 and 3 leaves a gap at 2. A shop that opened after the highest owned character would
    // show 4, and one that ignored ownership would show 1, so only a search for the first gap
    // gives 2.
    for (int id : {1, 3}) {
        DataHelper::SetInt(User().items, Character(id).CounterKey(), Character(id).price);
        Character(id).type = SHOP_STATUS::OPEN;
    }
    GoHome();
    EXPECT_EQ(Shop()->current, kVideo2) << "1 is owned, 2 is the first still to obtain";
    Fight();

    // With nothing left to obtain the search has no result and the stored selection decides. It is
    // set to 5 so that it differs from both the first character and the one shown before, and the
    // home screen is entered again because the choice is made on opening.
    for (CharacterItem& c : GlobalConfig::instance()->characters)
        c.type = SHOP_STATUS::OPEN;
    DataHelper::SetInt(User().items, Define::CHARACTER::Selected, 5);
    GoHome();
    EXPECT_EQ(Shop()->current, 5);
}

TEST_F(HomeTest, ArrowsWrapAndShowingAnOwnedCharacterSelectsIt) {
    StartAt(0, 0);
    Boot();
    // Owning 3 gives the selection something to change to. The shop opens on 1, so paging to the
    // last passes 3 and selects it; the 0 expected after the wrap is therefore a real change, not
    // the starting value.
    Character(3).type = SHOP_STATUS::OPEN;
    GoHome();
    const int last = static_cast<int>(GlobalConfig::instance()->characters.size()) - 1;
    PageTo(last);
    Tap(Home()->btnNext);
    EXPECT_EQ(Shop()->current, 0) << "next from the last shows the first";
    EXPECT_EQ(Selected(), 0);
    Tap(Home()->btnPrevious);
    EXPECT_EQ(Shop()->current, last) << "previous from the first shows the last";
    PageTo(3);
    EXPECT_EQ(Selected(), 3) << "an owned character shown is selected";
    EXPECT_TRUE(Shown(Shop()->tick));
    // Character 4 comes next and still needs its videos, so it is shown while 3 stays selected.
    Tap(Home()->btnNext);
    EXPECT_EQ(Selected(), 3) << "a character not owned leaves the selection alone";
    EXPECT_FALSE(Shown(Shop()->tick));
}

TEST_F(HomeTest, EachKindOfCharacterShowsItsOwnAction) {
    StartAt(0, 0);
    Boot();
    GoHome();
    struct Case {
        int id;
        bool tryShown, lockShown, buyShown, videoShown;
        const char* text;
    };
    // The cases keep only a pointer to this text, so the string has to outlive the loop.
    const std::string price = "- " + std::to_string(Character(kBuy).price);
    // The ids run 1, 4, 10 and then 0, so the last case is reached by wrapping. It is the owned
    // character, which offers no action at all, not even a trial. The empty texts are never
    // compared, since only the buy and video buttons carry one.
    for (const Case& c :
         {Case{kBuy, true, false, true, false, price.c_str()}, Case{kVideo3, true, false, false, true, "x3"},
          Case{kLock, true, true, false, false, ""}, Case{0, false, false, false, false, ""}}) {
        PageTo(c.id);
        EXPECT_EQ(Shown(Shop()->btnTry), c.tryShown) << c.id;
        EXPECT_EQ(Shown(Shop()->btnLock), c.lockShown) << c.id;
        EXPECT_EQ(Shown(Shop()->btnBuy), c.buyShown) << c.id;
        EXPECT_EQ(Shown(Shop()->btnVideo), c.videoShown) << c.id;
        if (c.buyShown) {
            EXPECT_EQ(ActionText(Shop()->btnBuy->txtPrice), c.text);
        }
        if (c.videoShown) {
            EXPECT_EQ(ActionText(Shop()->btnVideo->txtPrice), c.text);
        }
    }
    // The reach gauge is full at 2.5 m.
    PageTo(9);
    EXPECT_FLOAT_EQ(Shop()->attackRange->fillAmount(), 1);
}

TEST_F(HomeTest, BuyingWithExactlyThePriceOwnsAndSelectsAndOneCoinShortOnlyReports) {
    // The price comes from the shipped content because StartAt needs it before Boot. At 500 coins
    // the player starts with 499, the largest sum that must still be refused.
    const int price = gametest::ShippedContent().catalogue.characters.at(kBuy).price;
    StartAt(0, 0, price - 1);
    Boot();
    GoHome();
    PageTo(kBuy);
    Tap(Shop()->btnBuy);
    const RecordedEvent* refused = Last("click_btn_buy_heroes");
    ASSERT_NE(refused, nullptr);
    EXPECT_FALSE(BoolParam(*refused, "status"));
    EXPECT_EQ(refused->Int("hero_id"), kBuy);
    EXPECT_EQ(Character(kBuy).type, SHOP_STATUS::BUY);

    // The other side of the limit: a sum equal to the price is enough and leaves 0. The event is
    // then looked up again, since `refused` still stands for the first attempt.
    User().Currency = price;
    Tap(Shop()->btnBuy);
    EXPECT_TRUE(BoolParam(*Last("click_btn_buy_heroes"), "status"));
    EXPECT_EQ(User().Currency, 0);
    EXPECT_EQ(Character(kBuy).type, SHOP_STATUS::OPEN);
    EXPECT_EQ(Selected(), kBuy);
    EXPECT_FALSE(Shown(Shop()->btnBuy)) << "redrawn as owned";
}

TEST_F(HomeTest, AVideoCharacterCountsDownItsVideosThenIsOwnedAndSelected) {
    StartAt(0, 0);
    Boot();
    GoHome();
    PageTo(kVideo3);
    // A player waits for the next video: the button is shielded until one is ready.
    auto nextVideo = [this] {
        // The shield is looked up at each call, and the wait comes before the tap, because a tap
        // on a shielded button would not start a video.
        const engine::Ref<engine::Button> shield =
            Shop()->btnVideo->gameObject().GetComponent<VideoButtonUI>()->btnDisable;
        ASSERT_TRUE(RunUntil([&] { return !Shown(shield); }, 3));
        Tap(Shop()->btnVideo);
    };
    // The label counts down while the stored counter counts up: of 3 videos, one watched leaves
    // "x2" and two leave "x1". The third brings the counter to 3 and opens the character, so the
    // loop covers just the first two and checks that ownership does not come early.
    for (const char* left : {"x2", "x1"}) {
        nextVideo();
        ASSERT_TRUE(RunUntil([&] { return ActionText(Shop()->btnVideo->txtPrice) == left; }, 8)) << left;
        EXPECT_EQ(Character(kVideo3).type, SHOP_STATUS::VIDEO);
    }
    nextVideo();
    ASSERT_TRUE(RunUntil([] { return Character(kVideo3).type == SHOP_STATUS::OPEN; }, 8));
    EXPECT_EQ(Selected(), kVideo3);
    EXPECT_EQ(Stored(Character(kVideo3).CounterKey()), 3);
}

TEST_F(HomeTest, ATrialPlaysTheCurrentLevelWithTheTriedCharacterAndItsLastEnemyReturnsHome) {
    StartAt(0, 1);
    Boot();
    GoHome();
    PageTo(kLock);
    // No frame runs between this call and the lookup of the event, so the event shows what was
    // known at the moment of asking. With a video ready that is no result yet; the test without a
    // video finds "result" there at once.
    Shop()->btnTry->OnButtonTryClicked();
    const RecordedEvent* asked = Last("reward_ads_try");
    ASSERT_NE(asked, nullptr);
    EXPECT_FALSE(HasParam(*asked, "result")) << "a ready video answers after the event";
    EXPECT_EQ(asked->Int("hero_id"), kLock);
    ASSERT_TRUE(RunUntil([] { return Waiting(); }, 10)) << "the video did not lead into the level";
    EXPECT_EQ(PlayerController::existing()->characterID, kLock);
    Play();
    // Walks a copy of the list, because a dying enemy may change the level's own list and
    // invalidate the loop. Empty references are skipped.
    for (const auto& enemy : std::vector(LevelController::Existing()->enemies))
        if (enemy) enemy->EnemyDie(enemy->transform().GetPosition());
    ASSERT_TRUE(RunUntil(AtHome, 4)) << "the trial's last enemy returns home";
    EXPECT_EQ(Progress().CurrentLevelOnStage, 1) << "a trial completes nothing";
    EXPECT_EQ(Selected(), 0) << "nor selects the tried character";
    // An ordinary fight after the trial must drop the trial flag, or the level would again be
    // played with character 10.
    Fight();
    EXPECT_EQ(PlayerController::existing()->characterID, 0);
    EXPECT_FALSE(GameConfigs::instance()->isTryLevel);
}

TEST_F(HomeTest, ATrialWithoutAVideoKeepsItsKeyAndFightPlaysTheSelectedCharacter) {
    UseAds(NoFill());
    StartAt(0, 0);
    Boot();
    GoHome();
    PageTo(kBuy);
    Shop()->btnTry->OnButtonTryClicked();
    const RecordedEvent* asked = Last("reward_ads_try");
    ASSERT_NE(asked, nullptr);
    EXPECT_FALSE(BoolParam(*asked, "result"));
    EXPECT_EQ(Stored(Define::CHARACTER::Try), kBuy) << "set before the video and left set";
    EXPECT_TRUE(GameConfigs::instance()->isTryLevel);
    EXPECT_TRUE(Shown(Shop()->btnTry->gameObject().GetComponent<VideoButtonUI>()->btnDisable))
        << "the try button is shielded while no video is ready";
    Seconds(1);
    EXPECT_TRUE(AtHome()) << "nothing was tried";
    // The refused trial left both its key and its flag set, so this fight has to clear them
    // itself. If it did not, the level would start with character 1 instead of the selected 0.
    Fight();
    EXPECT_EQ(PlayerController::existing()->characterID, 0);
    EXPECT_EQ(Stored(Define::CHARACTER::Try), 0);
}

TEST_F(HomeTest, TheWeaponPanelSellsTheNextLevelForItsPriceAndSaysWhenMoneyIsShort) {
    StartAt(0, 1, 1500);
    Boot();
    GoHome();
    Tap(Home()->btnWeapon);
    ASSERT_TRUE(Shown(Home()->weaponPanelObject));
    EXPECT_EQ(Text(Home()->swordLevelTxt), "LEVEL 1");
    EXPECT_EQ(Text(Home()->swordPriceTxt), "1500");
    Tap(Home()->btnSwordMoney);
    EXPECT_EQ(User().Currency, 0) << "exactly the price";
    // The stored pick counts from 0 and the label from 1, so pick 1 reads "LEVEL 2".
    EXPECT_EQ(Progress().swordPick, 1);
    EXPECT_EQ(Text(Home()->swordLevelTxt), "LEVEL 2");

    // The sword took all 1500 coins, so the gun upgrade is asked for with an empty purse: it must
    // open the message and leave the gun's pick at 0.
    Tap(Home()->btnGunMoney);
    Seconds(0.5);
    ASSERT_NE(MessagePopup::instance(), nullptr);
    EXPECT_EQ(Text(MessagePopup::instance()->message),
              "Not have enough money. Please watch the video to upgrade");
    EXPECT_EQ(Progress().gunPick, 0);
    MessagePopup::instance()->Close();
    Seconds(0.5);

    // Jumps to the last valid index instead of buying every sword. The panel does not follow the
    // record by itself here, so SetData redraws it before the buttons are checked.
    Progress().swordPick = static_cast<int>(GunsConfig::instance()->swords.size()) - 1;
    Home()->SetData();
    EXPECT_FALSE(Home()->btnSwordMoney->interactable) << "nothing past the last sword";
    EXPECT_FALSE(Home()->btnSwordAds->interactable);
    EXPECT_TRUE(Home()->btnGunMoney->interactable);
    Tap(Home()->btnWeaponClose);
    EXPECT_FALSE(Shown(Home()->weaponPanelObject));
}

TEST_F(HomeTest, TheFightButtonSwellsInASecondAndEasesBackInThreeWithoutEnd) {
    StartAt(0, 0);
    Boot();
    GoHome();
    engine::Transform& fight = Home()->btnFight->transform();
    for (int cycle = 0; cycle < 2; ++cycle) {
        // One cycle lasts 1 + 3 = 4 seconds. The extra 0.02 puts the samples at 1.02, 4.02, 5.04
        // and 8.04 seconds, just past each turn, where the scale has moved far less than the
        // tolerance of 0.01. The second cycle shows that the motion repeats.
        Seconds(1.02);
        EXPECT_NEAR(fight.GetLocalScale().x, 1, 0.01) << cycle;
        Seconds(3);
        EXPECT_NEAR(fight.GetLocalScale().x, 0.92, 0.01) << cycle;
    }
}

TEST_F(HomeTest, ALoadingScreenNoSceneLiftsIsLiftedAndAMissingSceneIsNotLoaded) {
    StartAt(0, 0);
    Boot();
    FadePanel* fader = FadePanel::existing();
    // A scene whose setup does nothing has nobody to lift the loading screen, so only the fader's
    // own time limit can.
    engine::SceneManager::Register("Bare", [] {});
    fader->FadeOutInScene("Bare", [] {});
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().GetName() == "Bare"; }, 4));
    EXPECT_TRUE(fader->canvas->IsActiveSelf());
    EXPECT_TRUE(RunUntil([&] { return !fader->canvas->IsActiveSelf(); }, FadePanel::kCoverTimeout + 2))
        << "a scene without a controller must not leave the player on the loading screen";

    // The refusal must show at once, with the canvas still down. The two seconds after it would
    // reveal a load that was merely delayed, and "Bare" must remain the active scene.
    fader->FadeOutInScene("NoSuchScene", [] {});
    EXPECT_FALSE(fader->canvas->IsActiveSelf());
    Seconds(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().GetName(), "Bare");
}

}  // namespace
}  // namespace ingametest
