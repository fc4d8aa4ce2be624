// Reader of comma-separated tables such as the interface texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// A table indexed [column][row]; every column has the same number of rows.
using CsvGrid = std::vector<std::vector<std::string>>;

class CSVReader {
public:
    /// Tables larger than this many cells are refused (an empty grid and an error line), so a broken or
    /// hostile file cannot exhaust memory.
    static constexpr std::size_t kMaxCells = std::size_t{1} << 20;

    /// Fields of one line. With `useCommas`: separated by commas; a field in quotation marks may hold commas
    /// and doubled quotation marks (kept doubled here); an empty field before a comma is kept, a carriage
    /// return or line feed ends a field. A quotation mark that is never closed is read as plain text.
    /// Without `useCommas`: pieces between blanks, tabs and commas, empty pieces dropped.
    static std::vector<std::string> SplitCsvLine(std::string_view line, bool useCommas);

    /// The whole table: one row per line-feed-separated line plus one empty row, one column per field of the
    /// widest line plus one empty column; doubled quotation marks become single ones. A leading UTF-8 byte
    /// order mark is ignored.
    static CsvGrid SplitCsvGrid(std::string_view csvText, bool useCommas = false);
};

}  // namespace game
