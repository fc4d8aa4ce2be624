// The bot answers the screens around its levels as a player would, through the same taps.
#include "InGameFixture.h"
#include "game/bot/BotScreens.h"
#include "game/services/remoteconfig/RemoteConfig.h"
#include "game/ui/framework/UIHelper.h"
#include "game/ui/home/ExitPopUp.h"
#include "game/ui/home/SettingPopup.h"
#include "game/ui/home/TutorialFinishPopup.h"
#include "game/ui/home/UnlockCharacterPopup.h"
#include "game/ui/home/UpdatePopup.h"

using namespace game;

namespace ingametest {
namespace {

// Puts the bot into a booted game and checks that it gets past popups without help. The tests
// never tap a popup themselves: they step time until it is gone or the next level waits, then look
// for the expected entry in the bot's own tap log. AddBot must run before Tapped, which reads the
// log through the bot pointer.
class BotAnswersTest : public InGameTest {
protected:
    BotScreens* bot = nullptr;
    void AddBot() { bot = engine::GameObject::Create("Bot")->AddComponent<BotScreens>(); }
    bool Tapped(const std::string& what) const {
        // Matches the whole text at any place in the log; order and repeats are not checked.
        return std::find(bot->Taps().begin(), bot->Taps().end(), what) != bot->Taps().end();
    }
};

TEST_F(BotAnswersTest, ClosesTheUnlockPopupAndTheNextLevelComes) {
    StartAt(0, 0);
    Boot();
    AddBot();
    Play();
    WinLevel();
    ASSERT_TRUE(RunUntil([] { return UnlockCharacterPopup::instance() != nullptr; }, 8));
    ASSERT_TRUE(RunUntil([] { return Waiting(); }, 12)) << ::testing::PrintToString(bot->Taps());
    EXPECT_TRUE(Tapped("UnlockCharacterPopup/BtnClose"));
}

// Popups that ask nothing of a run, met over a waiting level: the bot leaves each by its way out.
struct SmallPopupCase {
    const char* popup;
    const char* tap;
    bool forcedUpdate;
    // A plain function pointer, so the lambdas below capture nothing and name PopupBase* as their
    // return type to share one signature.
    PopupBase* (*live)();
};

TEST_F(BotAnswersTest, LeavesEverySmallPopupByItsWayOut) {
    const SmallPopupCase cases[] = {
        {"UpdatePopup", "UpdatePopup/BtnClose", false,
         []() -> PopupBase* { return UpdatePopup::instance(); }},
        {"UpdatePopup", "UpdatePopup/BtnUpdate", true,
         []() -> PopupBase* { return UpdatePopup::instance(); }},
        {"SettingPopup", "SettingPopup/BtnClose", false,
         []() -> PopupBase* { return SettingPopup::instance(); }},
        {"ExitPopUp", "ExitPopUp/BtnNo", false, []() -> PopupBase* { return ExitPopUp::instance(); }},
        {"TutorialFinishPopup", "TutorialFinishPopup", false,
         []() -> PopupBase* { return TutorialFinishPopup::instance(); }},
    };
    StartAt(0, 0);
    Boot();
    AddBot();
    for (const SmallPopupCase& c : cases) {
        // Written for every row, so the forced update of the second row does not carry over to the
        // later ones.
        RemoteConfig::instance()->Versioning.ForceUpdate = c.forcedUpdate;
        UIHelper::ShowPopUp(c.popup);
        if (TutorialFinishPopup* tutorial = TutorialFinishPopup::instance()) tutorial->Set("Done", false);
        // Stops the test here, because the wait below would succeed at once for a popup that never
        // opened.
        ASSERT_NE(c.live(), nullptr) << c.popup;
        EXPECT_TRUE(RunUntil([&] { return c.live() == nullptr; }, 5)) << c.tap << " was not left";
        EXPECT_TRUE(Tapped(c.tap)) << ::testing::PrintToString(bot->Taps());
        EXPECT_FALSE(engine::Application::quitRequested());
    }
    EXPECT_TRUE(Waiting()) << "the level still waits for its tap";
}

}  // namespace
}  // namespace ingametest
