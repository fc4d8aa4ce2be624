// Every level the stage lists name is a map in data/levels/ that the game reads without a single fault,
// and the stages keep their shape: a boss with somewhere to run at the end of each, a gentle first stage,
// more enemies further on; the stage list names each stage's boss as its maps field it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/EnemyKinds.h"
#include "game/content/LevelMapReader.h"
#include "game/content/StageList.h"

namespace game {
namespace {

// The project root, three folders above this source file. Both the data files and the level names
// below are resolved against it.
const std::filesystem::path kRoot = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();

TEST(ShippedLevelsTest, EveryListedLevelLoadsWithoutAFault) {
    const engine::Result<StageList> stages = StageList::Load(kRoot / "data/stages.json");
    ASSERT_TRUE(stages) << stages.Error();
    const engine::Result<EnemyKinds> kinds = EnemyKinds::Load(kRoot / "data/enemies.json");
    ASSERT_TRUE(kinds) << kinds.Error();
    const LevelMapReader reader(*kinds);

    std::size_t previousStageEnemies = 0;
    std::vector<std::string> bossKinds;  // as the reader finds them
    for (std::size_t s = 0; s < stages->stages.size(); ++s) {
        bossKinds.emplace_back();
        const auto& levels = stages->stages[s];
        EXPECT_GE(levels.size(), 3u) << "stage " << s;
        EXPECT_LE(levels.size(), 5u) << "stage " << s;
        std::size_t stageEnemies = 0;
        for (std::size_t l = 0; l < levels.size(); ++l) {
            const engine::Result<LevelMap> result =
                reader.Load(kRoot / "data/levels" / (levels[l] + ".json"));
            ASSERT_TRUE(result) << result.Error();
            const LevelMap& map = *result;
            EXPECT_TRUE(map.faults.empty()) << map.faults.front().Message();
            EXPECT_GE(map.width, 20.0f) << levels[l];
            EXPECT_LE(map.width, 40.0f) << levels[l];
            EXPECT_GE(map.depth, map.width) << levels[l] << " is meant for a portrait screen";
            EXPECT_LE(map.depth, 40.0f) << levels[l];
            EXPECT_FALSE(map.coins.empty()) << levels[l];
            int bosses = 0;
            for (const LevelEnemy& e : map.enemies) {
                if (kinds->Find(e.kind)->revolution != ENEMY_REVOLUTION::BOSS) continue;
                ++bosses;
                bossKinds.back() = e.kind;
                EXPECT_GE(e.runRoutes.size(), 2u) << levels[l];
                EXPECT_LE(e.runRoutes.size(), 3u) << levels[l];
            }
            EXPECT_EQ(bosses, l + 1 == levels.size() ? 1 : 0) << levels[l];
            if (s == 0) {
                EXPECT_GE(map.enemies.size(), 2u) << levels[l];
                EXPECT_LE(map.enemies.size(), 3u) << levels[l];
            }
            stageEnemies += map.enemies.size();
        }
        EXPECT_GE(stageEnemies / levels.size(), previousStageEnemies)
            << "stage " << s << " is easier than the last";
        previousStageEnemies = stageEnemies / levels.size();
    }
    EXPECT_EQ(stages->bosses, bossKinds);
}

}  // namespace
}  // namespace game
