#include "game/content/StageList.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <tuple>
#include <utility>

#include "engine/base/Log.h"
#include "game/content/ContentFile.h"
#include "game/content/EnemyKinds.h"
#include "game/content/LevelMap.h"

namespace game {
namespace {

// A list of level names; anything this large is not one.
constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

// An optional list of one name a stage scene under `key`; left empty when the file has none.
engine::Result<> ReadStageNames(const nlohmann::json& doc, const char* key, const std::string& what,
                                const std::string& file, std::vector<std::string>& names) {
    const auto list = doc.find(key);
    if (list == doc.end()) return engine::Result<>::Of();
    const std::string where = file + ": /" + key;
    if (!list->is_array() || list->size() != StageList::kStageScenes)
        return engine::Result<>::Fail(where + ": expected an array of " +
                                      std::to_string(StageList::kStageScenes) + " " + what +
                                      " names, one a stage scene");
    for (size_t s = 0; s < list->size(); ++s) {
        const auto& name = (*list)[s];
        if (!name.is_string() || name.get<std::string>().empty())
            return engine::Result<>::Fail(where + "/" + std::to_string(s) + ": expected a " + what + " name");
        names.push_back(name.get<std::string>());
    }
    return engine::Result<>::Of();
}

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
    for (auto [key, what, names] :
         {std::tuple{"themes", "theme", &list.themes}, std::tuple{"bosses", "boss kind", &list.bosses}})
        if (const engine::Result<> read = ReadStageNames(doc, key, what, file.string(), *names); !read)
            return Loaded::Fail(read.Error());
    return Loaded::Of(std::move(list));
}

std::vector<std::string> StageList::BossKinds(const EnemyKinds& kinds) const {
    std::vector<std::string> builds(stages.size());
    for (size_t s = 0; s < bosses.size() && s < builds.size(); ++s) {
        const EnemyData* kind = kinds.Find(bosses[s]);
        if (kind && kind->revolution == ENEMY_REVOLUTION::BOSS)
            builds[s] = kind->enemyName;
        else
            engine::Log::Error("stages.json: /bosses/" + std::to_string(s) + ": \"" +
                               engine::Log::Excerpt(bosses[s]) + "\" is " +
                               (kind ? "not a boss" : "no kind") + " of enemies.json (" + kinds.Names() +
                               "); the stage bar draws the stage's boss in the first build");
    }
    return builds;
}

void StageList::CheckBoss(const LevelMap& map, const EnemyKinds& kinds) const {
    for (size_t s = 0; s < bosses.size() && s < stages.size(); ++s) {
        if (std::find(stages[s].begin(), stages[s].end(), map.name) == stages[s].end()) continue;
        for (const LevelEnemy& enemy : map.enemies) {
            const EnemyData* kind = kinds.Find(enemy.kind);
            if (kind && kind->revolution == ENEMY_REVOLUTION::BOSS && enemy.kind != bosses[s])
                engine::Log::Warning("stages.json: /bosses/" + std::to_string(s) + " is \"" +
                                     engine::Log::Excerpt(bosses[s]) + "\" but level " + map.name +
                                     " holds a \"" + enemy.kind +
                                     "\"; the stage bar shows the wrong boss until the list is mended");
        }
    }
}

}  // namespace game
