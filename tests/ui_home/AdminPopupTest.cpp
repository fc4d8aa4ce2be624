// The testers' console as a tester meets it: eleven taps on the top bar's admin target, the password
// cover, the stage jump and its refusals, the hacks, the reset to a first launch, and the close that
// costs a video outside admin mode.
#include "HomeFixture.h"
#include "game/catalogue/GlobalConfig.h"
#include "game/core/DataHelper.h"
#include "game/core/GlobalData.h"
#include "game/gameplay/GunsConfig.h"
#include "game/gameplay/SupportItem.h"
#include "game/ui/game/TopBarManager.h"
#include "game/ui/home/AdminPopup.h"
#include "support/LogCapture.h"

using namespace game;

namespace ingametest {
namespace {

// The tests that type the right text and the one that searches the log share this constant. It has
// ten characters, which the masking check below counts on.
constexpr const char* kPassword = "Gl4ss-d00r";

// Base for the console tests. The helpers build on each other: boot, open the console by tapping,
// lift the cover, then press the controls under it. The helpers that assert return void because a
// gtest ASSERT leaves its function with a plain return.
class AdminPopupTest : public HomeScreenTest {
protected:
    // A copy of its own for each test, so a test can change a setting before handing the content
    // to Boot without touching the shipped content.
    GameContent content = gametest::ShippedContent();

    AdminPopupTest() { content.settings.adminPassword = kPassword; }

    static AdminPopup* Console() { return AdminPopup::instance(); }

    void OpenConsole() {
        TopBarManager* bar = TopBarManager::existing();
        ASSERT_NE(bar, nullptr);
        // A count that opened the console starts again one tap lower, so a second opening takes one more.
        for (int i = 0; i <= TopBarManager::kAdminTaps && !Console(); ++i)
            Tap(bar->btnAdmin);
        Seconds(0.5);
        ASSERT_NE(Console(), nullptr) << "eleven taps opened no console";
    }
    // Needs an open console. It goes through the field and the OK button as a tester would, and
    // fails if the cover is still up.
    void Unlock() {
        Console()->tbPass->SetText(kPassword);
        Tap(Console()->btnOK);
        ASSERT_FALSE(Shown(Console()->panelPass));
    }
    // Both numbers count from 0, so the defaults stand for what the console calls stage 1 level 2.
    void BootUnlocked(int stage = 0, int level = 1) {
        StartAt(stage, level);
        Boot(content);
        OpenConsole();
        Unlock();
    }
    // Takes the text as typed, counted from 1: "13" and "2" lead to stored stage 12, level 1.
    // Strings rather than numbers let a test type letters, nothing at all or a number too large.
    void Jump(const std::string& stage, const std::string& level) {
        Console()->tbStage->SetText(stage);
        Console()->tbLevelOnStage->SetText(level);
        Tap(Console()->btnGoto);
    }
};

TEST_F(AdminPopupTest, OnlyTheExactPasswordLiftsTheCoverAndItIsNeverShownNorLogged) {
    // Set up before the boot, so the zero counts at the end cover everything logged from the start
    // on.
    testsupport::LogCapture log(engine::LogLevel::Info);
    StartAt(0, 1);
    Boot(content);
    OpenConsole();
    AdminPopup& console = *Console();
    EXPECT_TRUE(Shown(console.panelPass));
    // Empty, one character short, a first letter in the wrong case, and one character too many: a
    // match that ignores case or compares only a prefix would let one of these through.
    for (const std::string wrong : {"", "Gl4ss-d00", "gl4ss-d00r", "Gl4ss-d00rs"}) {
        console.tbPass->SetText(wrong);
        Tap(console.btnOK);
        EXPECT_TRUE(Shown(console.panelPass)) << "'" << wrong << "' lifted the cover";
    }
    console.tbPass->SetText(kPassword);
    // The text the field draws holds one asterisk for each typed character, ten here.
    EXPECT_EQ(console.tbPass->textComponent->text, std::string(10, '*'));
    Tap(console.btnOK);
    EXPECT_FALSE(Shown(console.panelPass));
    EXPECT_EQ(log.Count(kPassword), 0);
    // This message belongs to a game with no password set; the next test expects it.
    EXPECT_EQ(log.Count("cannot be unlocked"), 0);
}

TEST_F(AdminPopupTest, WithoutAPasswordSettingNothingUnlocksTheLogSaysSoOnceAndCloseStillLeaves) {
    testsupport::LogCapture log(engine::LogLevel::Info);
    // Must come before Boot, which is handed the content with the setting already empty.
    content.settings.adminPassword.clear();
    UseAds(NoFill());
    StartAt(0, 1);
    Boot(content);
    // The second opening shows that the message is not repeated: two openings with two tries each
    // press OK four times, yet the log holds one line.
    for (int opened = 0; opened < 2; ++opened) {
        OpenConsole();
        // The empty text equals the empty setting, so a bare comparison of the two would lift the
        // cover.
        for (const std::string typed : {"", "anything"}) {
            Console()->tbPass->SetText(typed);
            Tap(Console()->btnOK);
            EXPECT_TRUE(Shown(Console()->panelPass)) << "'" << typed << "' lifted the cover";
        }
        Tap(Console()->btnClose);
        Seconds(0.5);
        ASSERT_EQ(Console(), nullptr) << "with no video ready the console closes at once";
    }
    EXPECT_EQ(log.Count("cannot be unlocked"), 1);
    // Each of the two closes asks for a video and fails to get one, and a failed request still
    // lets the tester out.
    EXPECT_EQ(Count("reward_hack_request"), 2);
    EXPECT_EQ(Count("reward_hack_fail"), 2);
}

TEST_F(AdminPopupTest, TheJumpLabelFollowsTheFieldsAndStage13Level2LoadsTheCyclingScene) {
    BootUnlocked(2, 1);
    // The game was started at stored stage 2, level 1; the label adds one to each.
    EXPECT_EQ(Text(Console()->txtGoto), "GO TO STAGE 3 LEVEL 2");
    Console()->tbStage->SetText("13");
    EXPECT_EQ(Text(Console()->txtGoto), "GO TO STAGE 13 LEVEL 2");
    // Seven is neither the stage nor the level of the jump in any counting, so a jump that wrote
    // either into this count would be noticed.
    Progress().CurrentLevel = 7;
    Jump("13", "2");
    ASSERT_TRUE(RunUntil([] { return Waiting(); }, 5)) << "the jump never reached a waiting level";
    // Stored stage 12 plays in scene 6, so the scene number and the stage number part ways here.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().GetName(), "Game6");
    EXPECT_EQ(Progress().CurrentStage, 12);
    EXPECT_EQ(Progress().CurrentLevelOnStage, 1);
    EXPECT_EQ(Progress().CurrentLevel, 7) << "the jump leaves the level count alone";
}

TEST_F(AdminPopupTest, AJumpToNoLevelIsRefusedWithAMessageAndStoresNothing) {
    BootUnlocked(2, 1);
    // Stage 13 is limited by the level count of entry 6. Typed levels count from 1, so this count
    // is itself the last level allowed and one more is the first refused.
    const int levelsOfScene6 = static_cast<int>(content.stages.stages.at(6).size());
    // Zero and negative numbers, a level past the end, letters, an empty field, and a number too
    // large for a 32-bit integer.
    const struct {
        std::string stage, level;
    } refused[] = {{"0", "1"}, {"1", "0"}, {"-1", "1"},         {"13", std::to_string(levelsOfScene6 + 1)},
                   {"x", "1"}, {"1", ""},  {"99999999999", "1"}};
    for (const auto& jump : refused) {
        Jump(jump.stage, jump.level);
        Seconds(0.5);
        const std::string at = "stage '" + jump.stage + "' level '" + jump.level + "'";
        // An edit clears the notice, as checked at the end, so a notice seen here comes from this
        // jump and not from the one before.
        EXPECT_NE(Text(Console()->txtNotice), "") << at;
        EXPECT_EQ(Progress().CurrentStage, 2) << at;
        EXPECT_EQ(Progress().CurrentLevelOnStage, 1) << at;
        EXPECT_EQ(engine::SceneManager::GetActiveScene().GetName(), "Game2") << at;
    }
    Console()->tbStage->SetText("3");
    EXPECT_EQ(Text(Console()->txtNotice), "") << "an edit clears the refusal";
}

TEST_F(AdminPopupTest, TheHacksAddCoinsAndTenOfEverySupportItemAndGun) {
    BootUnlocked();
    const int coins = DataManager::instance()->userData.Currency;
    // The counts before the hacks, in the order of the configured items, so the later loop can
    // compare by index.
    std::vector<int> supports;
    for (const auto& config : GlobalConfig::instance()->supportItems)
        supports.push_back(SupportItem(config).GetCount());
    auto& guns = GunsConfig::instance()->guns;
    ASSERT_FALSE(guns.empty());
    const int gunCount = guns.front().GetCount();

    // Two presses show that the button pays each time it is pressed.
    Tap(Console()->btnHackMoney);
    Tap(Console()->btnHackMoney);
    Tap(Console()->btnHackItems);
    Tap(Console()->btnHackSkills);
    EXPECT_EQ(DataManager::instance()->userData.Currency, coins + 2 * AdminPopup::kHackMoney);
    for (size_t i = 0; i < supports.size(); ++i)
        EXPECT_EQ(SupportItem(GlobalConfig::instance()->supportItems[i]).GetCount(), supports[i] + 10) << i;
    // The guns share one count, so ten for each gun add up in it: four guns raise it by 40.
    EXPECT_EQ(guns.front().GetCount(), gunCount + 10 * static_cast<int>(guns.size()));
}

TEST_F(AdminPopupTest, TheSwitchesShowTheStoredStateAndTakeEffectAtOnce) {
    BootUnlocked();
    AdminPopup& console = *Console();
    // What the face of a switch says: its label and its sprite.
    const auto face = [](const engine::Ref<engine::Toggle>& toggle) {
        // Joined into one string so that a single comparison catches a label and a sprite that
        // disagree.
        return toggle->gameObject().GetComponentInChildren<engine::Text>()->text + " " +
               toggle->gameObject().GetComponent<engine::Image>()->sprite;
    };
    EXPECT_FALSE(console.tgAdmin->isOn());
    EXPECT_FALSE(console.tgFPS->isOn());
    EXPECT_EQ(face(console.tgAdmin), "OFF toggle_off");
    Tap(console.tgAdmin);
    Tap(console.tgFPS);
    EXPECT_EQ(face(console.tgAdmin), "ON toggle_on");
    EXPECT_EQ(face(console.tgFPS), "ON toggle_on");
    // The running config and the stored record are separate flags, and one tap has to set both.
    EXPECT_TRUE(GlobalConfig::instance()->isAdmin);
    EXPECT_TRUE(DataManager::instance()->globalData.admin.isAdmin);
    EXPECT_TRUE(DataManager::instance()->globalData.admin.isShowFPS);
    EXPECT_TRUE(Shown(GlobalConfig::instance()->fps));
}

TEST_F(AdminPopupTest, TheResetBootsAgainFromDefaultRecords) {
    BootUnlocked(4, 2);
    // Coins and music are moved off their defaults of 1000 and on, so the checks after the reset
    // cannot pass on untouched values.
    DataManager::instance()->userData.Currency = 5;
    DataManager::instance()->globalData.setting.isMusicOn = false;
    // The id is kept instead of the pointer, because the reset replaces the manager.
    const auto oldManager = DataManager::instance()->GetId();
    const int opened = Count("open_game");
    Tap(Console()->btnResetGame);
    ASSERT_TRUE(RunUntil([] { return Waiting(); }, 10)) << "the reset never booted into a level";
    EXPECT_NE(DataManager::instance()->GetId(), oldManager) << "the boot ran on the old data manager";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().GetName(), "Game0");
    EXPECT_EQ(Progress().CurrentStage, 0);
    EXPECT_EQ(Progress().CurrentLevelOnStage, 0);
    EXPECT_EQ(DataManager::instance()->userData.Currency, 1000);
    EXPECT_TRUE(DataManager::instance()->globalData.setting.isMusicOn);
    EXPECT_EQ(Count("open_game"), opened + 1);
    UserData stored;
    // Reads the record again from the test's directory, so the check covers what was stored and
    // not just what is in memory.
    UserData::Load(stored, dir);
    EXPECT_EQ(stored.onGameData.CurrentStage, 0);
}

TEST_F(AdminPopupTest, ClosingCostsAWatchedVideoOutsideAdminModeOnly) {
    BootUnlocked();
    Tap(Console()->btnClose);
    EXPECT_EQ(Count("reward_hack_request"), 1);
    // With no video ready the console is gone by this time, so finding it still open shows that it
    // waits for the video.
    Seconds(0.5);
    EXPECT_NE(Console(), nullptr) << "the console closed before the video was watched";
    Seconds(4);
    EXPECT_EQ(Count("reward_hack_complete"), 1);
    EXPECT_EQ(Console(), nullptr);

    OpenConsole();
    Unlock();
    Tap(Console()->tgAdmin);
    Tap(Console()->btnClose);
    Seconds(0.5);
    EXPECT_EQ(Console(), nullptr);
    // Still the one request from the first close.
    EXPECT_EQ(Count("reward_hack_request"), 1) << "admin mode closes without a video";
}

}  // namespace
}  // namespace ingametest
