/*
 * Reads and writes the language id in the global data. Setting an id only stores it; the texts
 * stay as they are until the localization manager loads its table again.
 */
#include "game/util/LocalizationUtils.h"

#include "engine/platform/Application.h"
#include "game/core/DataManager.h"

namespace game {

std::string LocalizationUtils::GetLanguageID() {
    const std::string& stored = DataManager::instance()->globalData.LanguageID;
    if (!stored.empty()) return stored;
    const std::string& device = engine::Application::systemLanguage();
    return device == "Chinese" ? "ChineseSimplified" : device;
}

void LocalizationUtils::SetLanguageID(const std::string& id) {
    DataManager::instance()->globalData.LanguageID = id;
}

}  // namespace game
