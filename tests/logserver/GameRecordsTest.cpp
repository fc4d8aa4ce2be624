// The records the game itself sends: a run's level record and a character purchase's coin flow.
#include "engine/core/SceneManager.h"
#include "game/catalogue/GlobalConfig.h"
#include "game/core/DataHelper.h"
#include "game/core/DataManager.h"
#include "game/gameplay/OnGameManager.h"
#include "game/scenes/SceneBuilders.h"
#include "logserver/LogClientFixture.h"

namespace logservertest {
namespace {

// Plays the game's own session and shop objects on a running engine and compares the records that
// reach the fixture's recording connection. Both tests go online first, since the records need an
// open session, then set the saved progress directly instead of playing up to it. The shared state
// is the game's DataManager, whose level and currency the tests write and the records report.
class GameRecordsTest : public LogClientTest {
protected:
    game::OnGameData& Progress() { return game::DataManager::Progress(); }
};

TEST_F(GameRecordsTest, RunsSendTheirLevelRecordWithTheDurationRoundedToWholeSeconds) {
    GoOnline();
    auto* session = engine::GameObject::Create("OnGameManager")->AddComponent<game::OnGameManager>();
    Frames(20);  // the data manager's boot has loaded the records
    Progress().CurrentLevel = 7;
    session->GamePrepare();
    session->GameStart();
    Frames(144);  // 2.4 s: rounds to 2
    session->GameOver();
    session->GameRevival();
    session->GameStart();
    Frames(216);  // 3.6 s: to 4
    session->game_State = game::GAME_STATE::GAME_COMPLETE;
    session->GameCompleted();

    // The revival between the two runs must not add a record or carry the first run's time over:
    // 2.4 s and 3.6 s added up would give 6, not 4.
    const auto levels = Sent("cs_level_log");
    ASSERT_EQ(levels.size(), 2u);
    const std::pair<const char*, int> want[] = {{"fail", 2}, {"pass", 4}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(levels[i]["level"], 7);
        EXPECT_EQ(levels[i]["difficulty"], "normal");
        EXPECT_EQ(levels[i]["status"], want[i].first);
        EXPECT_EQ(levels[i]["duration"], want[i].second);
        EXPECT_EQ(levels[i]["where"], "");
    }
}

TEST_F(GameRecordsTest, BuyingACharacterSendsTheCoinFlowBeforeTakingTheCoins) {
    GoOnline();
    game::ConnectLowerLayerReports();
    game::UserData& user = game::DataManager::instance()->userData;
    user.Currency = 800;
    user.onGameData.ClearedMaxLevel = 9;
    game::CharacterConfig config;
    config.id = 3;
    config.type = game::SHOP_STATUS::BUY;
    config.price = 500;
    game::CharacterItem character(config);
    character.Buy([](int) {});

    const auto flows = Sent("cs_resource_log");
    ASSERT_EQ(flows.size(), 1u);
    EXPECT_EQ(flows[0]["flowType"], "sink");
    EXPECT_EQ(flows[0]["itemType"], "character");
    EXPECT_EQ(flows[0]["itemId"], "3");
    EXPECT_EQ(flows[0]["currency"], "money");
    EXPECT_EQ(flows[0]["amount"], 500);
    // The record's level comes from ClearedMaxLevel, set to 9 above.
    EXPECT_EQ(flows[0]["level"], 9);
    // 800 - 500 = 300. Had the coins been taken before the record was built, valueBefore would
    // read 300 here.
    EXPECT_EQ(flows[0]["valueBefore"], 800);
    EXPECT_EQ(flows[0]["valueAfter"], 300);
    EXPECT_EQ(user.Currency, 300);
}

}  // namespace
}  // namespace logservertest
