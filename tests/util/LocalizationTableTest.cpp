/*
 * Checks how a localization table is built from CSV text and how it answers lookups. Small literal
 * tables are split into a grid and loaded for one language, then asked for their texts, the
 * language chosen and whether it was a fallback. Loading again over a filled table tells a refused
 * load, which keeps the old texts, from an accepted one that replaces them with nothing. The last
 * test reads the shipped data files and compares the languages key by key. The tests share only
 * constants, so they can run in any order.
 */
#include "game/util/LocalizationTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "game/content/Catalogue.h"
#include "game/content/GunsData.h"
#include "game/util/CSVReader.h"
#include "game/util/LocalizedText.h"

namespace game {
namespace {

// Each row serves a case: a line break written as a backslash and an n, a quoted cell with a comma
// and doubled quotes, a row without a key, and a repeated key whose later text wins.
const char* const kTable =
    "Key,English,Vietnamese\n"
    "TAP_TO_PLAY,Tap to play,Cham de choi\n"
    "TWO_LINES,First\\nSecond,Mot\\nHai\n"
    "\"QUOTED\",\"Hello, \"\"friend\"\"\",Xin chao\n"
    ",orphan text,no key\n"
    "TAP_TO_PLAY,Tap to start,Cham de bat dau\n";

LocalizationTable LoadTable(const char* text, std::string_view lang) {
    LocalizationTable table;
    // Expects the load to succeed, so tests of a refused load call Load themselves.
    EXPECT_TRUE(table.Load(CSVReader::SplitCsvGrid(text, true), lang));
    return table;
}

struct LanguageCase {
    const char* langId;
    const char* tapToPlay;
    const char* headerText;
    // Needed beside the texts, because "en" and an empty language both give English and only this
    // flag tells a choice from a fallback.
    bool fellBack;
};

TEST(LocalizationTableTest, PicksTheWantedColumnByNameOrCodeOrFallsBackToEnglish) {
    const LanguageCase cases[] = {
        {"en", "Tap to start", "English", false},  // the code earlier versions stored
        {"vi", "Cham de bat dau", "Vietnamese", false},
        {"vi_VN", "Cham de bat dau", "Vietnamese", false},
        {"", "Tap to start", "English", true},
        {"English", "Tap to start", "English", false},
        {"Vietnamese", "Cham de bat dau", "Vietnamese", false},
        {"vietnamese", "Tap to start", "English", true},  // header names match exactly
        {"German", "Tap to start", "English", true},
        {"de", "Tap to start", "English", true},
    };
    for (const auto& c : cases) {
        const LocalizationTable table = LoadTable(kTable, c.langId);
        EXPECT_EQ(table.SupportedList(), (std::vector<std::string>{"Key", "English", "Vietnamese"}));
        EXPECT_EQ(table.FellBack(), c.fellBack) << c.langId;
        EXPECT_EQ(table.Language(), c.headerText) << c.langId;
        // A later row of the same key replaces the earlier one.
        EXPECT_EQ(table.GetLocalizedValue("TAP_TO_PLAY"), c.tapToPlay) << c.langId;
        // Row 0 is read too: the key header maps to the language's own header text.
        EXPECT_EQ(table.GetLocalizedValue("Key"), c.headerText) << c.langId;
    }
}

TEST(LocalizationTableTest, CellTextIsUnescaped) {
    const LocalizationTable table = LoadTable(kTable, "English");
    EXPECT_EQ(table.GetLocalizedValue("TWO_LINES"), "First\nSecond");
    EXPECT_EQ(table.GetLocalizedValue("QUOTED"), "Hello, \"friend\"");
    EXPECT_EQ(table.Texts().count(""), 0u);  // rows without a key are skipped
}

TEST(LocalizationTableTest, MissingKeyShowsTheKeyWithBlanksForUnderscores) {
    const LocalizationTable table = LoadTable(kTable, "English");
    EXPECT_EQ(table.GetLocalizedValue("NOT_IN_THE_TABLE"), "NOT IN THE TABLE");
    // A table that was never loaded returns the key untouched, underscores included; only a loaded
    // one turns them into blanks.
    EXPECT_EQ(LocalizationTable().GetLocalizedValue("BEFORE_LOAD"), "BEFORE_LOAD");
}

TEST(LocalizationTableTest, KeyColumnFollowsItsHeaderWherever) {
    const LocalizationTable table =
        LoadTable("English, Key ,Vietnamese\nHello,HELLO,Xin chao\n", "Vietnamese");
    EXPECT_EQ(table.GetLocalizedValue("HELLO"), "Xin chao");
}

TEST(LocalizationTableTest, EmptyHeaderCellDoesNotShiftTheLanguageColumn) {
    // The second column has no header; Vietnamese is the third entry of the list but the fourth column.
    const LocalizationTable table =
        LoadTable("Key,,English,Vietnamese\nHELLO,note,Hello,Xin chao\n", "Vietnamese");
    EXPECT_EQ(table.SupportedList(), (std::vector<std::string>{"Key", "English", "Vietnamese"}));
    // Using the list position as the column would read column 2 and give "Hello"; Vietnamese is in
    // column 3.
    EXPECT_EQ(table.GetLocalizedValue("HELLO"), "Xin chao");
}

TEST(LocalizationTableTest, TableWithoutFieldsIsRefusedAndKeepsThePreviousTexts) {
    LocalizationTable table = LoadTable(kTable, "English");
    // Both an empty text and a grid without any cells must be refused before the old texts are
    // dropped.
    EXPECT_FALSE(table.Load(CSVReader::SplitCsvGrid("", true), "English"));
    EXPECT_FALSE(table.Load(CsvGrid{}, "English"));
    EXPECT_EQ(table.GetLocalizedValue("TAP_TO_PLAY"), "Tap to start");
}

TEST(LocalizationTableTest, NoLanguageColumnLoadsAnEmptyDictionary) {
    LocalizationTable table = LoadTable(kTable, "English");
    // Neither German nor the English fallback has a column here. The load still counts as done, so
    // the earlier texts must be gone, and the lookup below shows the key instead.
    EXPECT_TRUE(table.Load(CSVReader::SplitCsvGrid("Key,French\nHELLO,Bonjour\n", true), "German"));
    EXPECT_TRUE(table.Texts().empty());
    EXPECT_EQ(table.GetLocalizedValue("TAP_TO_PLAY"), "TAP TO PLAY");
}

/// The "{n}" marks of a text, in order of appearance, sorted: what its values fill.
std::vector<std::string> MarksOf(const std::string& text) {
    std::vector<std::string> marks;
    // The search goes on one character after each opening brace, so repeated marks are all kept
    // and an unclosed brace adds nothing. "{1} of {0}, {1}" gives {0}, {1}, {1}; sorting lets a
    // translation change the word order.
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1))
        if (const size_t close = text.find('}', open); close != std::string::npos)
            marks.push_back(text.substr(open, close - open + 1));
    std::sort(marks.begin(), marks.end());
    return marks;
}

// Three parent steps lead from this source file through tests/util and tests to the root that
// holds the data directory.
const std::filesystem::path kData =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data";

TEST(LocalizationTableTest, ShippedTextTableHasEveryKeyInEveryLanguage) {
    const auto path = kData / "texts.csv";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();
    const CsvGrid grid = CSVReader::SplitCsvGrid(text.str(), true);
    const std::vector<std::string> languages{"English", "Vietnamese", "Russian"};
    // One table for each language, at the same index as its name, all loaded from the same grid.
    std::vector<LocalizationTable> tables(languages.size());
    for (size_t i = 0; i < languages.size(); ++i)
        ASSERT_TRUE(tables[i].Load(grid, languages[i]));
    const LocalizationTable& english = tables.front();
    EXPECT_EQ(english.SupportedList(), (std::vector<std::string>{"Key", "English", "Vietnamese", "Russian"}));
    EXPECT_GT(english.Texts().size(), 20u);
    for (const auto& [key, value] : english.Texts())
        for (size_t i = 0; i < languages.size(); ++i) {
            // Uses at(), so a key absent from a translation throws and fails the test instead of
            // passing unnoticed.
            const std::string& translated = tables[i].Texts().at(key);
            EXPECT_FALSE(translated.empty()) << key << " in " << languages[i];
            // A translation that loses a mark loses the number it stands for.
            EXPECT_EQ(MarksOf(translated), MarksOf(value)) << key << " in " << languages[i];
        }
    // The names the data files give the items, skills and guns are shown through their keys.
    const auto catalogue = Catalogue::Load(kData / "catalogue.json");
    const auto guns = GunsData::Load(kData / "guns.json");
    ASSERT_TRUE(catalogue && guns);
    std::vector<std::string> names;
    for (const auto& item : catalogue->supportItems)
        names.push_back(item.name);
    for (const auto& skill : catalogue->specialSkills)
        names.push_back(skill.name);
    for (const auto& gun : guns->guns)
        names.push_back(gun.name);
    for (const std::string& name : names)
        EXPECT_TRUE(english.Texts().contains(LocalizedText::NameKey(name))) << name;
    // The weapon panel's test expects this same sentence in its message, so a change to the text
    // has to be made in both.
    EXPECT_EQ(english.GetLocalizedValue("NOT_ENOUGH_MONEY"),
              "Not have enough money. Please watch the video to upgrade");
}

}  // namespace
}  // namespace game
