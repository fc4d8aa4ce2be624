#include "game/content/StageList.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace game {

std::optional<StageList> StageList::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return std::nullopt;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        error = file.string() + ": " + e.what();
        return std::nullopt;
    }
    const auto stages = doc.is_object() ? doc.find("stages") : doc.end();
    if (!doc.is_object() || stages == doc.end() || !stages->is_array()) {
        error = file.string() + ": /stages: expected an array of level lists";
        return std::nullopt;
    }
    if (stages->size() != kStageScenes) {
        error = file.string() + ": /stages: expected " + std::to_string(kStageScenes) +
                " stage scenes, found " + std::to_string(stages->size());
        return std::nullopt;
    }
    StageList list;
    for (size_t s = 0; s < stages->size(); ++s) {
        const auto& levels = (*stages)[s];
        const std::string where = file.string() + ": /stages/" + std::to_string(s);
        if (!levels.is_array() || levels.empty()) {
            error = where + ": expected a non-empty array of level names";
            return std::nullopt;
        }
        auto& names = list.stages.emplace_back();
        for (size_t l = 0; l < levels.size(); ++l) {
            if (!levels[l].is_string() || levels[l].get<std::string>().empty()) {
                error = where + "/" + std::to_string(l) + ": expected a level name";
                return std::nullopt;
            }
            names.push_back(levels[l].get<std::string>());
        }
    }
    return list;
}

}  // namespace game
