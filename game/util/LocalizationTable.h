// Interface texts of one language, read from a table with a key column and one column per language.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/util/CSVReader.h"

namespace game {

class LocalizationTable {
public:
    using Dictionary = std::unordered_map<std::string, std::string>;

    explicit LocalizationTable(std::string defaultLanguage = "English", std::string defaultKey = "Key");

    /// Rebuilds the texts from `grid` for the language `langId`: a header text such as "Vietnamese", or a
    /// language code such as "vi" or "vi_VN" (what earlier versions stored) for its language's column; an
    /// unknown or empty id falls back to the default language. A grid without a single field returns
    /// false and keeps the previous texts; otherwise true, even when no language column was found (the
    /// dictionary is then empty).
    bool Load(const CsvGrid& grid, std::string_view langId);

    /// The text of `key`; before the first load the key itself; for a missing key the key with every "_"
    /// turned into a blank ("NO_THANKS" -> "NO THANKS").
    std::string GetLocalizedValue(std::string_view key) const;

    /// The fallback rule alone, for a dictionary held elsewhere.
    static std::string GetLocalizedValue(const Dictionary& dict, std::string_view key);

    /// The non-empty header cells, in column order.
    const std::vector<std::string>& SupportedList() const { return supportedList_; }
    const Dictionary& Texts() const { return texts_; }
    /// The header of the column the texts come from; empty when none was found.
    const std::string& Language() const { return language_; }
    /// The last load asked for a language the table lacks and took the default one.
    bool FellBack() const { return fellBack_; }
    bool IsLoaded() const { return loaded_; }

private:
    std::string defaultLanguage_;
    std::string defaultKey_;
    std::vector<std::string> supportedList_;
    Dictionary texts_;
    std::string language_;
    bool loaded_ = false;
    bool fellBack_ = false;
};

}  // namespace game
