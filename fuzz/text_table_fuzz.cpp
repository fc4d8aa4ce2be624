// Feeds arbitrary bytes as the interface text table (data/texts.csv): both ways of splitting, then the
// language load for the table's own languages and the fallback one, and every key's lookup.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "game/util/CSVReader.h"
#include "game/util/LocalizationTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    const std::string_view text = fuzz::Text(data, size);
    (void)game::CSVReader::SplitCsvGrid(text, false);
    const game::CsvGrid grid = game::CSVReader::SplitCsvGrid(text, true);
    for (const auto& column : grid)
        fuzz::Require(column.size() == grid.front().size());

    game::LocalizationTable table;
    if (!table.Load(grid, "")) return 0;
    const auto languages = table.SupportedList();
    for (const std::string& language : languages) {
        table.Load(grid, language);
        for (const auto& [key, value] : table.Texts())
            fuzz::Require(table.GetLocalizedValue(key) == value);
    }
    return 0;
}
