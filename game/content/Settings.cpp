#include "game/content/Settings.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace game {

std::optional<std::string> Settings::Overlay(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        return file.string() + ": " + e.what();
    }
    if (!doc.is_object()) return file.string() + ": expected an object of settings";
    std::pair<const char*, std::string*> members[] = {
        {"logServer", &logServer},
        {"storeUrlPattern", &storeUrlPattern},
        {"adAppKeyAndroid", &adAppKeyAndroid},
        {"adAppKeyIOS", &adAppKeyIOS},
        {"adminPassword", &adminPassword},
        {"remoteConfigFile", &remoteConfigFile},
    };
    for (auto [name, target] : members) {
        auto it = doc.find(name);
        if (it == doc.end() || it->is_null()) continue;
        if (!it->is_string()) return file.string() + ": /" + name + ": expected a string";
        *target = it->get<std::string>();
    }
    return std::nullopt;
}

}  // namespace game
