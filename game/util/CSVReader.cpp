/*
 * Turns table text into a grid in two passes: the text is cut at line feeds and each line into
 * fields, which shows the widest line, and then a grid of that width is allocated and the fields
 * are moved into it. Lines are cut before quotation marks are looked at, so a quoted field cannot
 * span two lines. The cell limit is checked twice, before the lines are read and before the grid
 * is allocated.
 */
#include "game/util/CSVReader.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace game {
namespace {

bool EndsField(char c) {
    return c == ',' || c == '\r' || c == '\n';
}
bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// A comma ends a field rather than starting one, so "a,,b" gives three fields but "a,b," gives
// two, and an empty line gives none.
std::vector<std::string> SplitAtCommas(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t pos = 0;
    const std::size_t n = line.size();
    while (pos < n) {
        const char c = line[pos];
        if (IsLineEnd(c)) {
            // A stray line end (a "\r\n" file) ends the record's text; it is no field of its own.
            ++pos;
            continue;
        }
        if (c == ',') {
            fields.emplace_back();
            ++pos;
            continue;
        }
        // A quotation mark opens a quoted field only as the first character of the field; further
        // in, it is ordinary text and a comma after it still splits.
        if (c == '"') {
            std::size_t j = pos + 1;
            bool closed = false;
            while (j < n) {
                if (line[j] == '"') {
                    // A doubled mark is content, not the end, so both characters are stepped over.
                    if (j + 1 < n && line[j + 1] == '"') {
                        j += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                ++j;
            }
            if (closed) {
                std::string field(line.substr(pos + 1, j - pos - 1));
                pos = j + 1;
                // Text between the closing quotation mark and the comma belongs to the same field.
                std::size_t k = pos;
                while (k < n && !EndsField(line[k]))
                    ++k;
                field.append(line.substr(pos, k - pos));
                pos = k;
                fields.push_back(std::move(field));
                // The comma is consumed with its field; left in place, it would read as an extra
                // empty field on the next round.
                if (pos < n && line[pos] == ',') ++pos;
                continue;
            }
            // Never closed: fall through and read it as plain text up to the next comma.
        }
        std::size_t k = pos;
        while (k < n && !EndsField(line[k]))
            ++k;
        fields.emplace_back(line.substr(pos, k - pos));
        pos = k;
        if (pos < n && line[pos] == ',') ++pos;
    }
    return fields;
}

std::vector<std::string> SplitAtBlanks(std::string_view line) {
    std::vector<std::string> pieces;
    std::size_t pos = 0;
    const std::size_t n = line.size();
    auto isSeparator = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; };
    while (pos < n) {
        while (pos < n && isSeparator(line[pos]))
            ++pos;
        std::size_t k = pos;
        while (k < n && !isSeparator(line[k]))
            ++k;
        if (k > pos) pieces.emplace_back(line.substr(pos, k - pos));
        pos = k;
    }
    return pieces;
}

// Marks are taken in pairs from the left, so two become one and three become two. Unquoted fields
// go through this as well.
std::string UndoubleQuotes(std::string s) {
    std::size_t at = s.find("\"\"");
    if (at == std::string::npos) return s;
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        out.push_back(s[i]);
        if (s[i] == '"' && i + 1 < s.size() && s[i + 1] == '"') ++i;
    }
    return out;
}

}  // namespace

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view line, bool useCommas) {
    return useCommas ? SplitAtCommas(line) : SplitAtBlanks(line);
}

CsvGrid CSVReader::SplitCsvGrid(std::string_view csvText, bool useCommas) {
    static constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (csvText.starts_with(kBom)) csvText.remove_prefix(kBom.size());

    // Text that ends in a line feed has an empty last line: "a\nb\n" counts as three lines and
    // gives four rows with the spare one.
    const std::size_t lineCount =
        static_cast<std::size_t>(std::count(csvText.begin(), csvText.end(), '\n')) + 1;
    auto refuse = [](std::size_t cells) {
        engine::Log::Error("CSV table refused: " + std::to_string(cells) +
                           " cells is more than the limit of " + std::to_string(kMaxCells));
        return CsvGrid{};
    };
    // Every column holds lineCount + 1 rows, so this bound holds before a single line is read.
    if (lineCount + 1 > kMaxCells) return refuse(lineCount + 1);

    std::vector<std::vector<std::string>> lines;
    lines.reserve(lineCount);
    std::size_t width = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = csvText.find('\n', start);
        lines.push_back(SplitCsvLine(
            csvText.substr(start, end == std::string_view::npos ? csvText.npos : end - start), useCommas));
        width = std::max(width, lines.back().size());
        if (end == std::string_view::npos) break;
        start = end + 1;
    }

    const std::size_t columns = width + 1;
    const std::size_t rows = lines.size() + 1;
    // Both factors are bounded by the text's length and kMaxCells, so the product cannot overflow.
    if (columns > kMaxCells / rows) return refuse(columns * rows);

    // Lines become rows and fields become columns. Cells a short line does not reach stay empty,
    // and an empty text still gives one column of two rows.
    CsvGrid grid(columns, std::vector<std::string>(rows));
    for (std::size_t y = 0; y < lines.size(); ++y) {
        for (std::size_t x = 0; x < lines[y].size(); ++x)
            grid[x][y] = UndoubleQuotes(std::move(lines[y][x]));
    }
    return grid;
}

}  // namespace game
