// The bot answers the screens around its levels as a player would, through the same taps.
#include "InGameFixture.h"
#include "game/bot/BotScreens.h"
#include "game/ui/home/UnlockCharacterPopup.h"

using namespace game;

namespace ingametest {
namespace {

class BotAnswersTest : public InGameTest {
protected:
    BotScreens* bot = nullptr;
    void AddBot() { bot = engine::GameObject::Create("Bot")->AddComponent<BotScreens>(); }
    bool Tapped(const std::string& what) const {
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

}  // namespace
}  // namespace ingametest
