/*
 * Ties the data manager's loaded event to the text table and tells listeners when the texts have
 * changed.
 */
#include "game/util/LocalizationManager.h"

#include "game/core/DataManager.h"
#include "game/util/CSVReader.h"
#include "game/util/LocalizationUtils.h"

namespace game {

void LocalizationManager::SingletonAwake() {
    loadedToken_ = DataManager::instance()->onLoaded.Add([this] { CheckVersions(); });
}

void LocalizationManager::OnDestroy() {
    // The callback captures this object, so it must be removed before the object goes, provided
    // the data manager still exists.
    if (DataManager* data = DataManager::existing()) data->onLoaded.Remove(loadedToken_);
    FastSingleton::OnDestroy();
}

bool LocalizationManager::GetDictionary(const std::string& langID, std::optional<std::string> csvText) {
    const CsvGrid grid = CSVReader::SplitCsvGrid(csvText ? *csvText : languageAsset, true);
    const std::string language = langID.empty() ? LocalizationUtils::GetLanguageID() : langID;
    if (!table_.Load(grid, language)) return false;
    // Raised after the load, so listeners read the new texts.
    OnLanguageChange.Invoke();
    return true;
}

}  // namespace game
