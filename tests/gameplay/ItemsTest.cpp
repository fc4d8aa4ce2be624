// The item model: how each kind counts, uses and picks itself, and which weapon the catalogue hands out.
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "game/core/DataHelper.h"
#include "game/gameplay/SpecialSkill.h"
#include "game/gameplay/SupportItem.h"
#include "game/gameplay/TransformItem.h"

namespace {

// These tests build items from the shipped catalogue and follow their counts through the stored
// dictionary in the user data. A count belongs to its key there and not to the item object, so two
// items made from the same position see the same number. Picks go through a callback whose answer
// Picked turns into a value, and whose effects are then read from the store, the currency or the
// player. Picks that act on the player need MakePlayer first.
class Items : public gameplaytest::GameplayTest {
protected:
    game::Dictionary& Stored() { return game::DataManager::instance()->userData.items; }
    game::SupportItem Support(size_t position) {
        return game::SupportItem(game::GlobalConfig::instance()->supportItems.at(position));
    }
    /// Calls Pick and reports what its callback said (nullopt when it was not called).
    std::optional<bool> Picked(game::IItem& item) {
        // An empty optional equals neither true nor false, so comparing the result with false also
        // proves that the callback ran.
        std::optional<bool> said;
        item.Pick([&said](bool ok) { said = ok; });
        return said;
    }
};

TEST_F(Items, CountsStartAtTwoOnFirstReadAndEveryGunSharesOne) {
    game::GunsConfig& guns = *game::GunsConfig::instance();
    ASSERT_GE(guns.guns.size(), 2u);
    EXPECT_EQ(guns.guns[0].GetCount(), 2);
    guns.guns[0].UpdateCount(3);
    EXPECT_EQ(guns.guns[1].GetCount(), 5) << "one count, \"GunItem\", for every gun";
    EXPECT_EQ(game::DataHelper::GetInt(Stored(), "GunItem"), 5);

    game::SupportItem heal = Support(1);
    // This has to come before GetCount, because the read itself creates the key.
    EXPECT_EQ(Stored().count("SupportItemItemCount_1"), 0u);
    EXPECT_EQ(heal.GetCount(), 2);
    EXPECT_EQ(game::DataHelper::GetInt(Stored(), "SupportItemItemCount_1"), 2) << "the first read stores it";
}

TEST_F(Items, UseTakesOneWhileAnyIsLeftAndThenRefuses) {
    game::SupportItem shield = Support(2);
    // The count has not been read yet, so this takes the starting 2 down to 1: the first Use below
    // takes the last one and the second is refused.
    shield.UpdateCount(-1);
    std::vector<bool> results;
    for (int i = 0; i < 2; ++i)
        shield.Use([&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(shield.GetCount(), 0);
    shield.Add([&](bool ok) { results.push_back(ok); }, 2);
    EXPECT_EQ(shield.GetCount(), 2);
    EXPECT_TRUE(results.back());
}

TEST_F(Items, PicksApplyMoneyAndHealthAtOnceAndStoreShieldAndArmourCharges) {
    auto& money = game::DataManager::instance()->userData.Currency;
    const int before = money;
    game::SupportItem coins = Support(0);
    // False here does not mean that the pick failed, as the money is added all the same.
    EXPECT_EQ(Picked(coins), false);
    EXPECT_EQ(money, before + coins.value);

    // Both counts are read first, which also stores their starting values, so the picks are
    // measured from a known base.
    const int shields = Support(2).GetCount(), armours = Support(3).GetCount();
    game::SupportItem shield = Support(2), armour = Support(3);
    EXPECT_EQ(Picked(shield), true);
    EXPECT_EQ(Picked(armour), true);
    EXPECT_EQ(Support(2).GetCount(), shields + 1);
    EXPECT_EQ(Support(3).GetCount(), armours + 1);

    MakePlayer();
    player->SetupPlayer();
    // Written after SetupPlayer, which chooses the health itself and would replace it.
    player->health = 1;
    game::SupportItem heal = Support(1);
    EXPECT_EQ(Picked(heal), false);
    EXPECT_EQ(player->health, 1 + heal.value);
}

TEST_F(Items, SkillsSwitchThePlayersSkillOnAndReportTrue) {
    MakePlayer();
    const auto& skills = game::GlobalConfig::instance()->specialSkills;
    for (const auto& config : skills) {
        game::SpecialSkill skill(config);
        EXPECT_EQ(Picked(skill), true) << config.name;
    }
    // Checked after the whole loop, so a later pick must not switch off an earlier skill.
    EXPECT_TRUE(player->IsSkillUsing(game::SPECIAL_TYPE::SPEED));
    EXPECT_FLOAT_EQ(player->increaseSpeed, 1.1f);
    EXPECT_TRUE(player->IsSkillUsing(game::SPECIAL_TYPE::TRANSFORM));
    EXPECT_TRUE(player->IsSkillUsing(game::SPECIAL_TYPE::INVISIBLE));
    EXPECT_FALSE(player->IsSkillUsing(game::SPECIAL_TYPE::MAGNET));
}

TEST_F(Items, TheTransformSkillCountsOneInTheFirstTwoStagesAndPicksFromTheirFourthLevel) {
    game::TransformItem transform(game::GlobalConfig::instance()->transformSkill);
    struct Case {
        int stage, level, count;
        bool picked;
    };
    // Stages and levels count from 0, so level 3 is the fourth. One item serves the four cases, so
    // it must read the progress anew at every call.
    for (const Case c :
         {Case{0, 0, 1, false}, Case{1, 2, 1, false}, Case{1, 3, 1, true}, Case{2, 0, 0, true}}) {
        Progress().CurrentStage = c.stage;
        Progress().CurrentLevelOnStage = c.level;
        EXPECT_EQ(transform.GetCount(), c.count) << c.stage << ":" << c.level;
        EXPECT_EQ(Picked(transform), c.picked) << c.stage << ":" << c.level;
    }
    // An empty callback must be accepted. Progress is still at stage 2 from the last case, where
    // the count is 0.
    transform.Use({});
    EXPECT_EQ(transform.GetCount(), 0) << "nothing is stored";
    EXPECT_EQ(Stored().count("TransformItemItemCount_0"), 0u);
}

TEST_F(Items, TheGunAndTheSwordInHandFollowTheirPicksWithinTheLists) {
    game::GunsConfig& guns = *game::GunsConfig::instance();
    const int lastGun = static_cast<int>(guns.guns.size()) - 1;
    // A pick past the end is held to the last gun: 99 gives lastGun. Addresses are compared, so an
    // equal copy would not pass.
    for (const auto& [pick, shown] : {std::pair{0, 0}, {1, 1}, {99, lastGun}}) {
        Progress().gunPick = pick;
        EXPECT_EQ(&guns.GetCurrentGun(), &guns.guns[shown]) << "a bought gun level is the gun in hand";
        EXPECT_EQ(guns.GetCurrentGunID(), shown);
    }
    Progress().gunPick = static_cast<int>(guns.guns.size()) - 1;
    EXPECT_EQ(guns.GetNextGun(), nullptr) << "no upgrade past the last gun";
    bool isMax = false;
    // With no next gun, the pickup falls back to the last one and reports through the callback
    // that it is the highest.
    EXPECT_EQ(&guns.GetGunForPickup([&](bool max) { isMax = max; }), &guns.guns.back());
    EXPECT_TRUE(isMax);

    Progress().swordPick = 1;
    EXPECT_EQ(&guns.GetCurrentSword(), &guns.swords[1]);
    Progress().swordPick = 99;
    EXPECT_EQ(guns.GetCurrentSwordID(), static_cast<int>(guns.swords.size()) - 1);
    EXPECT_EQ(guns.GetNextSword(), nullptr);
}

}  // namespace
