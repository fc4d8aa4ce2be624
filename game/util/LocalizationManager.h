// Interface texts by language, from a table with one column per language, reloaded when the records
// are loaded and whenever the language changes.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "game/core/FastSingleton.h"
#include "game/util/LocalizationTable.h"

namespace game {

class LocalizationManager : public FastSingleton<LocalizationManager> {
public:
    /// Raised after every load of the table.
    engine::Event<> OnLanguageChange;
    /// The table text (comma-separated values), set with the scene.
    std::string languageAsset;

    /// Loads the table in the stored (or device) language; subscribed to the records' loaded event.
    void CheckVersions() { GetDictionary("", std::nullopt); }
    /// Rebuilds the texts for `langID` (empty: the current language) from `csvText` (absent: the
    /// table asset). False, changing nothing, when the table has no cell.
    bool GetDictionary(const std::string& langID, std::optional<std::string> csvText);
    std::string GetLocalizedValue(const std::string& key) const { return table_.GetLocalizedValue(key); }
    const std::vector<std::string>& supportedList() const { return table_.SupportedList(); }
    /// The column the texts are shown from ("Russian"): the current language's, or the default one's when
    /// the table lacks it; empty when the table has neither. Known before the first load too, for the
    /// services that start while the records are still loading.
    std::string LanguageInUse() const;

protected:
    void SingletonAwake() override;
    void OnDestroy() override;

private:
    LocalizationTable table_;
    int loadedToken_ = 0;
    /// The missing language the log last told of: one line per language, not per reload.
    std::string fallbackSaid_;
};

}  // namespace game
