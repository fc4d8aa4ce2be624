/*
 * Checks how enemy kinds are read from JSON: the shipped data file must load, fields left out must
 * take fixed defaults, and broken input must give an exact message. The failure cases start from
 * one valid document, damage a copy of it and pass the text back through Parse, whose second
 * argument is the source name that opens the message. The last test joins two data files, laying a
 * catalogue boss over an enemy kind with ForBoss. Whole messages are compared, so rewording an
 * error or changing a limit means changing the table here too.
 */
#include "game/content/EnemyKinds.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/content/Catalogue.h"

namespace game {
namespace {

using nlohmann::json;

// Three parent steps lead from this source file to tests/content, then tests, then the project
// root. The shipped data is found from there, so moving this file to another depth breaks the
// path.
const std::filesystem::path kRoot = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();

TEST(EnemyKindsTest, ShippedKindsLoadWithEveryBossKind) {
    const engine::Result<EnemyKinds> result = EnemyKinds::Load(kRoot / "data/enemies.json");
    ASSERT_TRUE(result) << result.Error();
    const EnemyKinds& kinds = *result;
    // Find gives nullptr for a name it does not hold, as the ninja lookup below shows. These are
    // fatal assertions so that the dereferences after the loop are reached only with the kinds
    // present.
    for (const char* name : {"guard", "agile", "clever"})
        ASSERT_NE(kinds.Find(name), nullptr) << name;
    EXPECT_EQ(kinds.Find("agile")->AI, ENEMY_AI::AGILE);
    EXPECT_EQ(kinds.Find("clever")->AI, ENEMY_AI::CLEVER);
    int bosses = 0;
    // A boss is told by its revolution value and not by its name, so this count does not depend on
    // how the boss kinds are called. One is enough to pass.
    for (const auto& [name, data] : kinds.kinds) {
        if (data.revolution == ENEMY_REVOLUTION::BOSS) ++bosses;
    }
    EXPECT_GE(bosses, 1);
    EXPECT_EQ(kinds.Find("ninja"), nullptr);
}

TEST(EnemyKindsTest, LeftOutFieldsTakeTheirDefaults) {
    const engine::Result<EnemyKinds> result =
        EnemyKinds::Parse(R"({"kinds": {"guard": {"enemyName": "Guard"}}})", "k.json");
    ASSERT_TRUE(result) << result.Error();
    const EnemyData& d = *result->Find("guard");
    // These numbers are what a kind gets when its entry says nothing, so changing a default also
    // changes existing kinds that leave the field out. The float values are whole numbers that a
    // float holds exactly, which is why plain equality works.
    EXPECT_EQ(d.currency, 10);
    EXPECT_EQ(d.speed, 1.0f);
    EXPECT_EQ(d.rotate_speed, 120.0f);
    EXPECT_EQ(d.AI, ENEMY_AI::NORMAL);
    EXPECT_EQ(d.revolution, ENEMY_REVOLUTION::ENEMY);
    EXPECT_EQ(d.vision_angle, 30.0f);
    EXPECT_EQ(d.vision_range, 10.0f);
    EXPECT_EQ(d.vision_height, 1.0f);
    EXPECT_EQ(d.idleTimer, 2.0f);
    EXPECT_EQ(d.idleRotateAngle, 180.0f);
    EXPECT_EQ(d.idleRotateSpeed, 30.0f);
}

TEST(EnemyKindsTest, BrokenKindsNameThePathTheFieldAndTheFault) {
    struct Case {
        std::function<void(json&)> breakIt;
        const char* message;
    };
    // Limits are probed at and beyond their edges. A vision_angle of 0.5 and of exactly 1 are both
    // refused, because the allowed values are 0 or more than 1, while 400 meets the separate upper
    // limit of 360. Speed likewise has two messages: 0 fails the test for a positive value, and
    // 3.4e38, which still fits in a float, fails the range.
    const Case cases[] = {
        {[](json& d) { d["kinds"]["guard"]["vision_range"] = "far"; },
         "k.json: /kinds/guard/vision_range: expected a number, found a string"},
        {[](json& d) { d["kinds"]["guard"]["vision_angle"] = 0.5; },
         "k.json: /kinds/guard/vision_angle: must be 0 or more than 1 degree: the cone's rays would never "
         "end"},
        {[](json& d) { d["kinds"]["guard"]["vision_angle"] = 1; },
         "k.json: /kinds/guard/vision_angle: must be 0 or more than 1 degree: the cone's rays would never "
         "end"},
        {[](json& d) { d["kinds"]["guard"]["vision_angle"] = 400; },
         "k.json: /kinds/guard/vision_angle: must lie between 0 and 360"},
        {[](json& d) { d["kinds"]["guard"]["AI"] = "SMART"; },
         "k.json: /kinds/guard/AI: unknown type \"SMART\" (expected NORMAL, AGILE or CLEVER)"},
        {[](json& d) { d["kinds"]["guard"]["revolution"] = "KING"; },
         "k.json: /kinds/guard/revolution: unknown type \"KING\" (expected ENEMY or BOSS)"},
        {[](json& d) { d["kinds"]["guard"]["health"] = 0; },
         "k.json: /kinds/guard/health: must lie between 1 and 1000"},
        {[](json& d) { d["kinds"]["guard"]["speed"] = 0; },
         "k.json: /kinds/guard/speed: must be greater than 0"},
        // Finite, but no level could be won against them.
        {[](json& d) { d["kinds"]["guard"]["speed"] = 3.4e38; },
         "k.json: /kinds/guard/speed: must lie between 0 and 20"},
        {[](json& d) { d["kinds"]["guard"]["rotate_speed"] = 1e9; },
         "k.json: /kinds/guard/rotate_speed: must lie between 0 and 1440"},
        {[](json& d) { d["kinds"]["guard"]["health"] = 2147483647; },
         "k.json: /kinds/guard/health: must lie between 1 and 1000"},
        {[](json& d) { d["kinds"]["guard"]["visionRange"] = 3; },
         "k.json: /kinds/guard/visionRange: unknown field"},
        {[](json& d) { d["kinds"]["guard"].erase("enemyName"); },
         "k.json: /kinds/guard/enemyName: missing field"},
        {[](json& d) { d["kinds"]["Big Guard"] = d["kinds"]["guard"]; },
         "k.json: /kinds/Big Guard: a kind name uses only a-z, 0-9 and _"},
        {[](json& d) { d["kinds"] = json::object(); }, "k.json: /kinds: needs at least one kind"},
        {[](json& d) { d = json::array(); }, "k.json: expected an object at the top level, found an array"},
    };
    const json base = json::parse(R"({"kinds": {"guard": {"enemyName": "Guard", "vision_angle": 60}}})");
    for (const Case& c : cases) {
        // Each case damages its own copy, so faults do not add up and base stays valid for the
        // next one. A case may also replace the whole document, as the array at the top level
        // does.
        json doc = base;
        c.breakIt(doc);
        const engine::Result<EnemyKinds> result = EnemyKinds::Parse(doc.dump(), "k.json");
        EXPECT_FALSE(result);
        // A mismatch prints both messages, which is enough to identify the case. Being non-fatal,
        // it lets the remaining cases run.
        EXPECT_EQ(result.Error(), c.message);
    }
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // error begins with this text. The rest of the message is left unchecked.
    EXPECT_EQ(
        EnemyKinds::Parse("{\"kinds\": ", "k.json").Error().rfind("k.json: JSON parse error at line 1", 0),
        0u);
}

TEST(EnemyKindsTest, AStageBossTakesHealthAndCooldownFromTheCatalogue) {
    const engine::Result<EnemyKinds> kinds = EnemyKinds::Load(kRoot / "data/enemies.json");
    const engine::Result<Catalogue> catalogue = Catalogue::Load(kRoot / "data/catalogue.json");
    ASSERT_TRUE(kinds && catalogue);
    const EnemyData& brute = *kinds->Find("boss_brute");
    // The catalogue has to hold at least six bosses for this index, and the enemy file has to hold
    // boss_brute for the lookup above.
    const BossConfig& boss = catalogue->bosses[5];
    // Name, health and attack cooldown come from the catalogue entry, while the vision range and
    // the BOSS mark stay those of the kind.
    const EnemyData stageBoss = brute.ForBoss(boss);
    EXPECT_EQ(stageBoss.health, boss.maxHealth);
    EXPECT_EQ(stageBoss.attackColdownTimer, boss.coldownAttack);
    EXPECT_EQ(stageBoss.enemyName, boss.name);
    EXPECT_EQ(stageBoss.vision_range, brute.vision_range);
    EXPECT_EQ(stageBoss.revolution, ENEMY_REVOLUTION::BOSS);
}

}  // namespace
}  // namespace game
