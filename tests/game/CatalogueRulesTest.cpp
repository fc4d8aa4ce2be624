/*
 * Checks the rules by which characters are unlocked and the stage number is turned into a scene
 * number. An item's state comes from two places: its configured type, price and requirement, and a
 * counter stored in the user record under "CharacterItem " plus its id. The tests set both, try to
 * buy, and compare the item's type, the coins and the counter, and in one test the saved file as
 * well. The last test follows the two steps that restore ownership after a restart.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GameFixture.h"
#include "game/catalogue/GlobalConfig.h"
#include "game/core/DataHelper.h"

using namespace game;
using gametest::GameTest;

namespace {

class CatalogueRulesTest : public GameTest {
protected:
    UserData& user() { return DataManager::instance()->userData; }
    // A negative counter stores nothing, which stands for a character never touched, while 0
    // stores an explicit zero. The counter is written before the item is built, so that the item
    // finds it from the start.
    CharacterItem Make(SHOP_STATUS type, int price, int counter, int id = 3, int require = 0) {
        CharacterConfig c;
        c.id = id;
        c.type = type;
        c.price = price;
        c.require = require;
        if (counter >= 0) DataHelper::SetInt(user().items, "CharacterItem " + std::to_string(id), counter);
        return CharacterItem(c);
    }
};

TEST(StageScene, NumberTable) {
    // Up to 11 the scene has the stage's own number; from 12 on it is 3 + stage % 9, which runs
    // through 3 to 11. So 12 gives 3 + 3 = 6, 17 gives 3 + 8 = 11, and 18 starts again at 3.
    const std::pair<int, int> table[] = {{0, 0},  {5, 5},  {11, 11}, {12, 6},  {13, 7}, {17, 11},
                                         {18, 3}, {20, 5}, {21, 6},  {26, 11}, {27, 3}};
    for (auto [stage, scene] : table)
        EXPECT_EQ(GlobalConfig::StageSceneNumber(stage), scene) << "stage " << stage;
}

TEST_F(CatalogueRulesTest, VideoCharacterCountsWatchedVideosUntilOpen) {
    // Two of three videos have been watched, so the next one brings the counter to the price,
    // leaves 0 to go and opens the character.
    CharacterItem c = Make(SHOP_STATUS::VIDEO, 3, 2);
    EXPECT_TRUE(c.CanBuy());
    int left = -1;
    c.OnBuyCompleted([&](int v) { left = v; });
    EXPECT_EQ(left, 0);
    EXPECT_EQ(c.type, SHOP_STATUS::OPEN);
    EXPECT_EQ(DataHelper::GetInt(user().items, "CharacterItem 3"), 3);

    CharacterItem done = Make(SHOP_STATUS::VIDEO, 3, 3, 4);
    EXPECT_FALSE(done.CanBuy()) << "nothing left to unlock";
    EXPECT_EQ(done.type, SHOP_STATUS::OPEN);
}

// A purchase reaches storage at once: a crash after it must not take the coins back or the character away.
TEST_F(CatalogueRulesTest, EachPurchaseIsSavedAtOnce) {
    struct Case {
        const char* what;
        SHOP_STATUS type;
        int price;
        int counterAfter;
        int currencyAfter;
    };
    // Coins pay for the first: 1000 - 300 = 700, with a counter of 1 as the mark of ownership. A
    // video costs no coins and only moves the counter from 0 to 1, still short of 3.
    const Case cases[] = {
        {"a character bought with coins", SHOP_STATUS::BUY, 300, 1, 700},
        {"one more video of a video character", SHOP_STATUS::VIDEO, 3, 1, 1000},
    };
    LoadRecords();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With the old file gone, a record that loads below can only have been written by this
        // purchase.
        std::filesystem::remove(dir / UserData::FileName());
        user() = UserData{};
        CharacterItem item = Make(c.type, c.price, -1);
        item.Buy(nullptr);
        UserData saved;
        ASSERT_EQ(UserData::Load(saved, dir).status, LoadResult::Status::Loaded);
        EXPECT_EQ(DataHelper::GetInt(saved.items, "CharacterItem 3"), c.counterAfter);
        EXPECT_EQ(saved.Currency, c.currencyAfter);
    }
}

TEST_F(CatalogueRulesTest, BuyCharacterTakesExactlyThePrice) {
    CharacterItem c = Make(SHOP_STATUS::BUY, 500, -1);
    user().Currency = 499;
    EXPECT_FALSE(c.CanBuy());
    bool called = false;
    c.Buy([&](int) { called = true; });
    EXPECT_FALSE(called) << "Buy without CanBuy does nothing";
    // The same item can be bought now, so the earlier refusal was not remembered in it.
    user().Currency = 500;
    int paid = -1;
    c.Buy([&](int v) { paid = v; });
    // The callback gets the price paid, while the stored counter becomes 1: for a bought character
    // it marks ownership and does not hold the sum.
    EXPECT_EQ(paid, 500);
    EXPECT_EQ(user().Currency, 0);
    EXPECT_EQ(DataHelper::GetInt(user().items, "CharacterItem 3"), 1);
    EXPECT_EQ(c.type, SHOP_STATUS::OPEN);
    EXPECT_EQ(c.UpdateVideoCount(), 0);
}

TEST_F(CatalogueRulesTest, RequirementBlocksWhateverTheCounterAndLockNeverSells) {
    // Far more than any price here, so a refusal cannot be down to a lack of coins.
    user().Currency = 100000;
    EXPECT_FALSE(Make(SHOP_STATUS::BUY, 10, 0, 3, 1).CanBuy());
    EXPECT_FALSE(Make(SHOP_STATUS::VIDEO, 3, 0, 4, 2).CanBuy());
    EXPECT_FALSE(Make(SHOP_STATUS::LOCK, 0, 0, 5).CanBuy());
}

TEST_F(CatalogueRulesTest, OwnershipPassesAfterRestart) {
    GlobalConfig* config = GlobalConfig::instance();
    // The ids match the positions, so each entry has its own counter. Entry 0 has 5 against a
    // price of 0 and still stays as it is; entry 1 has the 1 of a coin purchase; entries 2 and 3
    // have counters equal to their prices, 3 and 100.
    config->characters = {Make(SHOP_STATUS::BUY, 0, 5, 0), Make(SHOP_STATUS::BUY, 500, 1, 1),
                          Make(SHOP_STATUS::VIDEO, 3, 3, 2), Make(SHOP_STATUS::LOCK, 100, 100, 3)};
    config->UpdateCharacters();
    EXPECT_EQ(config->characters[0].type, SHOP_STATUS::BUY) << "position 0 is never touched";
    EXPECT_EQ(config->characters[1].type, SHOP_STATUS::BUY) << "a bought character waits for Init";
    EXPECT_EQ(config->characters[2].type, SHOP_STATUS::OPEN);
    EXPECT_EQ(config->characters[3].type, SHOP_STATUS::OPEN) << "opened by the unlock popup's 100";
    // Set before Init because config->isAdmin is expected to follow this flag once Init has run.
    DataManager::instance()->globalData.admin.isAdmin = true;
    config->Init();
    EXPECT_EQ(config->characters[1].type, SHOP_STATUS::OPEN);
    EXPECT_TRUE(config->isAdmin);
}

}  // namespace
