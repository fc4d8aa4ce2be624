/*
 * The records' loaded event leads to GetDictionary, which picks the language, fills the table and
 * then tells listeners to read their texts again.
 */
#include "game/util/LocalizationManager.h"

#include "engine/base/Log.h"
#include "game/core/DataManager.h"
#include "game/util/CSVReader.h"
#include "game/util/LocalizationUtils.h"

namespace game {

void LocalizationManager::SingletonAwake() {
    loadedToken_ = DataManager::instance()->onLoaded.Add([this] { CheckVersions(); });
}

void LocalizationManager::OnDestroy() {
    // The callback holds this object, so it must be removed before the object goes.
    if (DataManager* data = DataManager::existing()) data->onLoaded.Remove(loadedToken_);
    FastSingleton::OnDestroy();
}

std::string LocalizationManager::LanguageInUse() const {
    if (table_.IsLoaded()) return table_.Language();
    // Before the first load a throwaway table answers, so the whole asset is parsed on each call
    // until then.
    LocalizationTable ahead;
    ahead.Load(CSVReader::SplitCsvGrid(languageAsset, true), LocalizationUtils::GetLanguageID());
    return ahead.Language();
}

bool LocalizationManager::GetDictionary(const std::string& langID, std::optional<std::string> csvText) {
    const CsvGrid grid = CSVReader::SplitCsvGrid(csvText ? *csvText : languageAsset, true);
    const std::string language = langID.empty() ? LocalizationUtils::GetLanguageID() : langID;
    if (!table_.Load(grid, language)) return false;
    if (table_.FellBack() && language != fallbackSaid_) {
        fallbackSaid_ = language;
        engine::Log::Info("Texts: the table has no '" + language + "' column; showing " +
                          (table_.Language().empty() ? std::string("the keys") : table_.Language()));
    }
    // Raised after the table is filled, so handlers that look up a key get the new text.
    OnLanguageChange.Invoke();
    return true;
}

}  // namespace game
