#include "game/content/StageList.h"

#include <nlohmann/json.hpp>

#include "game/content/ContentFile.h"
#include "game/content/EnemyKinds.h"
#include "game/content/LevelMapReader.h"

namespace game {
namespace {

// A list of level names; anything this large is not one.
constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

}  // namespace

engine::Result<StageList> StageList::Load(const std::filesystem::path& file) {
    using Loaded = engine::Result<StageList>;
    const ContentFile::Result read = ContentFile::Read(file, kMaxFileBytes);
    if (!read) return Loaded::Fail(file.string() + ": cannot be opened: " + read.error);
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(read.bytes);
    } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number out of range
        return Loaded::Fail(file.string() + ": " + e.what());
    }
    const auto stages = doc.is_object() ? doc.find("stages") : doc.end();
    if (!doc.is_object() || stages == doc.end() || !stages->is_array())
        return Loaded::Fail(file.string() + ": /stages: expected an array of level lists");
    if (stages->size() != kStageScenes)
        return Loaded::Fail(file.string() + ": /stages: expected " + std::to_string(kStageScenes) +
                            " stage scenes, found " + std::to_string(stages->size()));
    StageList list;
    for (size_t s = 0; s < stages->size(); ++s) {
        const auto& levels = (*stages)[s];
        const std::string where = file.string() + ": /stages/" + std::to_string(s);
        if (!levels.is_array() || levels.empty())
            return Loaded::Fail(where + ": expected a non-empty array of level names");
        auto& names = list.stages.emplace_back();
        for (size_t l = 0; l < levels.size(); ++l) {
            if (!levels[l].is_string() || levels[l].get<std::string>().empty())
                return Loaded::Fail(where + "/" + std::to_string(l) + ": expected a level name");
            names.push_back(levels[l].get<std::string>());
        }
    }
    if (const auto themes = doc.find("themes"); themes != doc.end()) {
        const std::string where = file.string() + ": /themes";
        if (!themes->is_array() || themes->size() != kStageScenes)
            return Loaded::Fail(where + ": expected an array of " + std::to_string(kStageScenes) +
                                " theme names, one a stage scene");
        for (size_t s = 0; s < themes->size(); ++s) {
            const auto& name = (*themes)[s];
            if (!name.is_string() || name.get<std::string>().empty())
                return Loaded::Fail(where + "/" + std::to_string(s) + ": expected a theme name");
            list.themes.push_back(name.get<std::string>());
        }
    }
    return Loaded::Of(std::move(list));
}

std::vector<std::string> StageList::BossKinds(const EnemyKinds& kinds,
                                              const std::filesystem::path& levelsDir) const {
    const LevelMapReader reader(kinds);
    std::vector<std::string> found;
    for (const std::vector<std::string>& levels : stages) {
        std::string boss;
        // A stage's boss waits in its last level.
        for (auto level = levels.rbegin(); level != levels.rend() && boss.empty(); ++level) {
            const engine::Result<LevelMap> map = reader.Load(levelsDir / (*level + ".json"));
            if (!map) continue;
            for (const LevelEnemy& e : map->enemies) {
                const EnemyData* kind = kinds.Find(e.kind);
                if (kind && kind->revolution == ENEMY_REVOLUTION::BOSS) boss = kind->enemyName;
            }
        }
        found.push_back(boss);
    }
    return found;
}

}  // namespace game
