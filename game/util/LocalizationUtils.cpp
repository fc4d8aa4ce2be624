/*
 * Resolves the language in use and matches a requested name or code against a table's languages.
 * ChooseForRun and SetLanguageID each write one of the sources GetLanguageID consults. Neither
 * reloads the texts, so a new choice shows once the table is loaded again.
 */
#include "game/util/LocalizationUtils.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/Application.h"
#include "game/core/DataManager.h"
#include "game/core/GameContext.h"
#include "game/util/CSVReader.h"
#include "game/util/LocalizationTable.h"

namespace game {
namespace {

// Kept in the game context rather than in the records; empty means no choice.
struct RunLanguage {
    std::string chosen;
};

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string LocalizationUtils::GetLanguageID() {
    if (const std::string& chosen = GameContext<RunLanguage>().chosen; !chosen.empty()) return chosen;
    // No records while the start-up scene is built again (the admin reset): the desktop's language.
    if (const DataManager* data = DataManager::instance(); data && !data->globalData.LanguageID.empty())
        return data->globalData.LanguageID;
    const std::string& device = engine::Application::systemLanguage();
    return device == "Chinese" ? "ChineseSimplified" : device;
}

// The records must exist here, unlike in GetLanguageID. A choice for the run still wins over this
// id.
void LocalizationUtils::SetLanguageID(const std::string& id) {
    DataManager::instance()->globalData.LanguageID = id;
}

void LocalizationUtils::ChooseForRun(const std::string& language) {
    GameContext<RunLanguage>().chosen = language;
}

std::vector<std::string> LocalizationUtils::LanguagesOf(const std::string& csvText) {
    LocalizationTable table;
    // The header cells are listed even when no language matches, so an empty id will do.
    table.Load(CSVReader::SplitCsvGrid(csvText, true), "");
    std::vector<std::string> languages = table.SupportedList();
    std::erase(languages, "Key");
    return languages;
}

std::string LocalizationUtils::Find(const std::vector<std::string>& languages, const std::string& asked) {
    // Gives back the table's own spelling: "russian" returns "Russian".
    for (const std::string& language : languages)
        if (SameIgnoringCase(language, asked)) return language;
    // Anything longer than a code such as "ru_RU" could only have been a name.
    if (asked.size() < 2 || asked.size() > 5) return {};
    // A code the engine does not know reads as English: only "en" itself may name it.
    std::string code = asked;
    // Lowered first, so "EN" passes the "en" test below.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string named = engine::Application::LanguageFromLocale(code);
    if (named == "English" && code.substr(0, 2) != "en") return {};
    for (const std::string& language : languages)
        if (language == named) return language;
    return {};
}

}  // namespace game
