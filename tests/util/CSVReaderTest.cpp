/*
 * Checks the CSV reader at two levels: SplitCsvLine turns one line into fields, and SplitCsvGrid
 * turns a whole text into a rectangular grid addressed as grid[column][row]. Doubled quotes
 * survive the line split and are reduced only in the grid. The later tests cover the extremes:
 * empty text, a byte order mark, a table too large to build, and random bytes.
 */
#include "game/util/CSVReader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace game {
namespace {

using Fields = std::vector<std::string>;

struct LineCase {
    const char* name;
    std::string line;
    Fields commaFields;
};

TEST(CSVReaderTest, SplitCsvLineWithCommas) {
    // A comma closes the field before it, and text left after the last comma makes one more field.
    // So ",," gives two empty fields, while "a," gives one field and no empty one after it. Quotes
    // group text only when a closing quote exists; otherwise the quote is kept and commas split as
    // usual.
    const LineCase cases[] = {
        {"quoted comma and empty field", R"(a,"b,c",,d)", {"a", "b,c", "", "d"}},
        {"doubled quotes stay doubled", R"("say ""hi""",x)", {R"(say ""hi"")", "x"}},
        {"leading empty field", ",a", {"", "a"}},
        {"only commas", ",,", {"", ""}},
        {"trailing comma adds nothing", "a,", {"a"}},
        {"carriage return ends the line", "a,b\r", {"a", "b"}},
        {"empty line", "", {}},
        {"empty quoted field", R"("",x)", {"", "x"}},
        {"quoted line break", "\"two\nlines\",x", {"two\nlines", "x"}},
        {"unterminated quote is plain text", R"("abc,d)", {"\"abc", "d"}},
        {"lone quote", "\"", {"\""}},
        {"text after closing quote joins the field", R"("ab"cd,e)", {"abcd", "e"}},
        {"blanks are kept", " a , b ", {" a ", " b "}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CSVReader::SplitCsvLine(c.line, true), c.commaFields) << c.name;
    }
}

TEST(CSVReaderTest, SplitCsvLineWithoutCommasSplitsAtBlanksTabsAndCommas) {
    // In this mode a run of separators counts as one, so ",," makes no empty field here, unlike in
    // comma mode.
    EXPECT_EQ(CSVReader::SplitCsvLine("a  b\t,c,,d\r", false), (Fields{"a", "b", "c", "d"}));
    EXPECT_EQ(CSVReader::SplitCsvLine(" \t, ", false), Fields{});
}

TEST(CSVReaderTest, GridIsIndexedColumnThenRowWithASpareColumnAndRow) {
    const CsvGrid grid =
        CSVReader::SplitCsvGrid("Key,English,Vietnamese\r\nHELLO,\"Hi, you\",Xin chao\r\nX\r\n", true);
    // Widest line has 3 fields -> 4 columns; 4 lines (the last one empty) -> 5 rows.
    ASSERT_EQ(grid.size(), 4u);
    for (const auto& column : grid)
        ASSERT_EQ(column.size(), 5u);
    EXPECT_EQ(grid[0][0], "Key");
    EXPECT_EQ(grid[2][0], "Vietnamese");  // no carriage return left on the last field
    EXPECT_EQ(grid[1][1], "Hi, you");
    EXPECT_EQ(grid[0][2], "X");
    // The line "X" has a single field; the rest of its row is filled with empty strings.
    EXPECT_EQ(grid[1][2], "");
    for (std::size_t y = 0; y < 5; ++y)
        EXPECT_EQ(grid[3][y], "");
    for (std::size_t x = 0; x < 4; ++x)
        EXPECT_EQ(grid[x][4], "");
}

TEST(CSVReaderTest, GridUndoublesQuotesOnce) {
    const CsvGrid grid = CSVReader::SplitCsvGrid(R"(k,"He said ""go"""
q,"""""")",
                                                 true);
    EXPECT_EQ(grid[1][0], R"(He said "go")");
    // The outer pair of the six quotes delimits the field, leaving four, which reduce to two. A
    // second pass would leave only one.
    EXPECT_EQ(grid[1][1], R"("")");  // two escaped quotes stay two quotes, not one
}

TEST(CSVReaderTest, GridOfEmptyTextHasOnlyTheSpareCells) {
    const CsvGrid grid = CSVReader::SplitCsvGrid("", true);
    // No fields plus the spare column gives 1 column; one empty line plus the spare row gives 2
    // rows.
    ASSERT_EQ(grid.size(), 1u);
    EXPECT_EQ(grid[0].size(), 2u);
}

TEST(CSVReaderTest, GridIgnoresAByteOrderMark) {
    const CsvGrid grid = CSVReader::SplitCsvGrid("\xEF\xBB\xBFKey,English", true);
    // If the three mark bytes stayed, the first header would not equal "Key" and a search for it
    // by name would miss.
    EXPECT_EQ(grid[0][0], "Key");
}

TEST(CSVReaderTest, OversizedTableIsRefusedInsteadOfExhaustingMemory) {
    // 2000 lines and one line of 2000 fields: 4 million cells from 6 kB of text.
    std::string text(2000, ',');
    text += std::string(2000, '\n');
    engine::Log::SetConsoleEnabled(false);
    // A refused table has no columns at all, which sets it apart from the grid of an empty text
    // with its one spare column.
    EXPECT_TRUE(CSVReader::SplitCsvGrid(text, true).empty());
    engine::Log::SetConsoleEnabled(true);
}

TEST(CSVReaderTest, ArbitraryBytesNeverBreakTheGrid) {
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    // The zero byte is an ordinary element here, not a terminator, and sizeof counts it, so it is
    // drawn like the others.
    const char alphabet[] = {'a', ',', '"', '\r', '\n', ' ', '\t', '\\', '\0', '\xff'};
    for (int round = 0; round < 2000; ++round) {
        std::string text(rng() % 64, ' ');
        for (char& ch : text)
            ch = alphabet[rng() % sizeof(alphabet)];
        for (bool commas : {true, false}) {
            const CsvGrid grid = CSVReader::SplitCsvGrid(text, commas);
            // Must come before the loop below, which reads grid[0].
            ASSERT_FALSE(grid.empty());
            for (const auto& column : grid)
                ASSERT_EQ(column.size(), grid[0].size());
        }
    }
}

}  // namespace
}  // namespace game
