#include "game/util/LocalizationTable.h"

#include <algorithm>
#include <optional>

#include "engine/platform/Application.h"

namespace game {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Translators write a line break as the two characters backslash and n.
std::string WithLineBreaks(std::string_view cell) {
    std::string out;
    out.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(cell[i]);
        }
    }
    return out;
}

// A grid built by hand may be ragged; a missing cell reads as empty.
const std::string& Cell(const CsvGrid& grid, std::size_t x, std::size_t y) {
    static const std::string kEmpty;
    return x < grid.size() && y < grid[x].size() ? grid[x][y] : kEmpty;
}

}  // namespace

LocalizationTable::LocalizationTable(std::string defaultLanguage, std::string defaultKey)
    : defaultLanguage_(std::move(defaultLanguage)), defaultKey_(std::move(defaultKey)) {}

bool LocalizationTable::Load(const CsvGrid& grid, std::string_view langId) {
    // The grid always carries one spare column and one spare row; only they means the table had no field.
    if (grid.size() < 2 || grid[0].size() < 2) return false;
    const std::size_t columns = grid.size() - 1;
    const std::size_t rows = grid[0].size() - 1;

    supportedList_.clear();
    texts_.clear();
    language_.clear();
    loaded_ = true;

    // Each language remembers its own column, so an empty header cell before it cannot shift the texts
    // onto the neighbouring language.
    std::vector<std::size_t> columnOf;
    std::size_t keyColumn = 0;
    for (std::size_t x = 0; x < columns; ++x) {
        const std::string_view header = Trim(Cell(grid, x, 0));
        if (header.empty()) continue;
        supportedList_.emplace_back(header);
        columnOf.push_back(x);
        if (header == defaultKey_) keyColumn = x;
    }

    auto find = [&](std::string_view name) -> std::optional<std::size_t> {
        auto it = std::find(supportedList_.begin(), supportedList_.end(), name);
        if (it == supportedList_.end()) return std::nullopt;
        return columnOf[static_cast<std::size_t>(it - supportedList_.begin())];
    };
    std::string_view language = langId;
    std::optional<std::size_t> languageColumn = find(language);
    // A code names its language's column; a code the engine does not know reads as English, which is
    // the fallback anyway.
    const std::string named = engine::Application::LanguageFromLocale(std::string(langId));
    if (!languageColumn && langId.size() >= 2 && langId.size() <= 5 && named != langId) {
        language = named;
        languageColumn = find(language);
    }
    fellBack_ = !languageColumn;
    if (!languageColumn) {
        language = defaultLanguage_;
        languageColumn = find(language);
    }
    language_ = languageColumn ? std::string(language) : std::string();
    if (!languageColumn) return true;

    // Row 0 is included on purpose: it maps the key header to the language's own name.
    for (std::size_t y = 0; y < rows; ++y) {
        const std::string& key = Cell(grid, keyColumn, y);
        if (key.empty()) continue;
        texts_[key] = WithLineBreaks(Cell(grid, *languageColumn, y));
    }
    return true;
}

std::string LocalizationTable::GetLocalizedValue(std::string_view key) const {
    if (!loaded_) return std::string(key);
    return GetLocalizedValue(texts_, key);
}

std::string LocalizationTable::GetLocalizedValue(const Dictionary& dict, std::string_view key) {
    if (auto it = dict.find(std::string(key)); it != dict.end()) return it->second;
    std::string out(key);
    std::replace(out.begin(), out.end(), '_', ' ');
    return out;
}

}  // namespace game
