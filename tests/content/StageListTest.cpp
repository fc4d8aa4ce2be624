// The stage list names each stage's boss ahead of its maps; a name that is wrong must say so in the log
// and leave the game running.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/EnemyKinds.h"
#include "game/content/LevelMap.h"
#include "game/content/StageList.h"
#include "support/LogCapture.h"

namespace game {
namespace {

// Three steps up from this source file, past content and tests, is the folder that holds data.
const std::filesystem::path kRoot = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();

// The kinds come from the shipped enemies.json while the stage list is made by hand, so each test
// can spoil one entry and know that the rest name a real boss.
class StageListBossTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::Result<EnemyKinds> loaded = EnemyKinds::Load(kRoot / "data/enemies.json");
        ASSERT_TRUE(loaded) << loaded.Error();
        kinds = std::move(*loaded);
        for (int s = 0; s < StageList::kStageScenes; ++s) {
            list.stages.push_back({"stage" + std::to_string(s) + "_a", "stage" + std::to_string(s) + "_b"});
            list.bosses.push_back("boss_hunter");
        }
    }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    EnemyKinds kinds;
    StageList list;
    testsupport::LogCapture log;
};

TEST_F(StageListBossTest, EachStageGetsItsBossBuildAndAWrongNameIsLoggedNotDrawn) {
    list.bosses[1] = "boss_nobody";
    list.bosses[2] = "guard";
    // The result has one entry per stage, in order. A bad name leaves a blank at its own index
    // instead of shifting the later ones. Index 1 is a kind that doesn't exist; index 2 is a real
    // kind that is no boss.
    const std::vector<std::string> builds = list.BossKinds(kinds);
    ASSERT_EQ(builds.size(), list.stages.size());
    EXPECT_EQ(builds[0], "Stalker");
    EXPECT_EQ(builds[1], "");
    EXPECT_EQ(builds[2], "");
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error, "/bosses/1: \"boss_nobody\" is no kind of enemies.json"),
              1);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error, "/bosses/2: \"guard\" is not a boss"), 1);
    // Two lines in total: the stages with a good boss add nothing to the log.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(StageListBossTest, AMapWhoseBossDisagreesWithItsStageIsLogged) {
    LevelMap map;
    // This is the second map of the stage at index 3, so CheckBoss has to hold it against
    // bosses[3].
    map.name = "stage3_b";
    for (const char* kind : {"guard", "boss_hunter"})
        map.enemies.emplace_back().kind = kind;
    // The guard also differs from the stage's boss, yet it raises no warning, because only enemies
    // of a boss kind are compared.
    list.CheckBoss(map, kinds);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();

    map.enemies.back().kind = "boss_phantom";
    list.CheckBoss(map, kinds);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning,
                          "/bosses/3 is \"boss_hunter\" but level stage3_b holds a \"boss_phantom\""),
              1);

    map.name = "a_level_of_no_stage";  // no stage to hold it to
    log.Clear();
    list.CheckBoss(map, kinds);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace game
