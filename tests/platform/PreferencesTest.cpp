/*
 * Exercises the key and value store of preferences against real files in a temporary folder. A
 * test either fills a store through its setters or first writes raw bytes to the path, then opens,
 * changes and saves the store. The outcome is checked from two sides: what a store opened on the
 * same path reads back, and which files and bytes the folder holds. The folder, the captured log
 * lines and the search through them come from the shared fixture.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/DataTestSupport.h"
#include "engine/platform/Preferences.h"

namespace {

using datatest::DataFolderTest;
using datatest::FileNames;
using datatest::ReadBytes;
using datatest::WriteBytes;
using engine::Preferences;

using PreferencesTest = DataFolderTest;

TEST_F(PreferencesTest, ValuesSurviveSaveAndReopen) {
    const auto file = dir / "data" / "preferences.json";  // the folder does not exist yet
    {
        // The inner scope ends this store before the next one opens the path, so the values read
        // below can only come from the file.
        Preferences prefs(file);
        prefs.SetInt("RATEUS", 99);
        prefs.SetInt("min", INT32_MIN);
        prefs.SetString("account", "ab12 ✓");
        prefs.SetString("gone", "x");
        // Deleted before the save, so the key must not reach the file.
        prefs.DeleteKey("gone");
        ASSERT_TRUE(prefs.Save());
    }
    Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("RATEUS"), 99);
    EXPECT_EQ(prefs.GetInt("min"), INT32_MIN);
    EXPECT_EQ(prefs.GetString("account"), "ab12 ✓");
    EXPECT_FALSE(prefs.HasKey("gone"));
    // A key of the other type reads as absent, as the game expects of the engine's preferences.
    EXPECT_EQ(prefs.GetInt("account", -1), -1);
    EXPECT_EQ(prefs.GetString("RATEUS", "none"), "none");
    // HasKey looks at presence only: the key is there although GetString has just answered with
    // its fallback.
    EXPECT_TRUE(prefs.HasKey("RATEUS"));

    prefs.DeleteAll();
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(Preferences(file).HasKey("RATEUS"));
    // Two saves have run, and no temporary or backup file may stay beside the result.
    EXPECT_EQ(FileNames(file.parent_path()), std::vector<std::string>{"preferences.json"});
}

TEST_F(PreferencesTest, UnparsableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // Three ways to be unusable: an object cut short, valid JSON that is no object, and raw bytes.
    // The explicit length 3 keeps the leading zero byte, which would otherwise end the string at
    // once.
    const std::pair<const char*, std::string> cases[] = {
        {"broken json", "{\"RATEUS\": 9"},
        {"not an object", "[1, 2]"},
        {"binary", std::string("\x00\xff\x10", 3)},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        // Each case starts with an empty folder and log, so the single file and the error line
        // found below belong to this case.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        lines.clear();
        const auto file = dir / "preferences.json";
        WriteBytes(file, bytes);

        // Opened in a separate call because the constructor cannot return whether the file was
        // readable.
        Preferences prefs;
        EXPECT_FALSE(prefs.Open(file));
        EXPECT_FALSE(prefs.HasKey("RATEUS"));
        EXPECT_TRUE(Logged(engine::LogLevel::Error, "Preferences file"));
        const auto names = FileNames(dir);
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(names[0].starts_with("preferences.json.corrupt-")) << names[0];
        EXPECT_EQ(ReadBytes(dir / names[0]), bytes);

        // A store whose file was moved aside stays bound to its path: saving creates a fresh file
        // there, and the moved copy keeps its bytes.
        prefs.SetInt("RATEUS", 1);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(ReadBytes(dir / names[0]), bytes);
        EXPECT_EQ(Preferences(file).GetInt("RATEUS"), 1);
    }
}

TEST_F(PreferencesTest, EntriesOfOtherTypesAreKeptThroughASave) {
    const auto file = dir / "preferences.json";
    WriteBytes(file, R"({"ratio": 1.5, "list": [1, 2], "big": 5000000000, "n": 3})");
    Preferences prefs(file);
    // Neither number fits GetInt: 1.5 is not whole and 5000000000 is above 2147483647, so both
    // give the fallback instead of a rounded or wrapped value.
    EXPECT_EQ(prefs.GetInt("ratio", -1), -1);
    EXPECT_EQ(prefs.GetInt("big", -1), -1);
    EXPECT_TRUE(prefs.HasKey("list"));
    prefs.SetInt("n", 4);
    ASSERT_TRUE(prefs.Save());

    // Comparing parsed values leaves key order and spacing out of the check; only n differs, 3
    // having become 4.
    const auto saved = nlohmann::json::parse(ReadBytes(file));
    EXPECT_EQ(saved, nlohmann::json::parse(R"({"ratio": 1.5, "list": [1, 2], "big": 5000000000, "n": 4})"));
}

// Values nested far deeper than any preference would make the save recurse once per level (and pretty
// printing made the file grow with the square of the depth): they are left out as the file is read, the
// flat values beside them stay, and what is saved is compact and reads back the same.
TEST_F(PreferencesTest, DeeplyNestedValuesAreLeftOutAndTheRestIsSavedCompactly) {
    // For example, nested('[', ']', 3) gives "[[[]]]", with inner placed in the middle.
    const auto nested = [](char open, char close, int depth, const std::string& inner = "") {
        return std::string(depth, open) + inner + std::string(depth, close);
    };
    std::string objects;
    for (int i = 0; i < 50000; ++i)
        objects += "{\"a\":";
    objects += "1" + std::string(50000, '}');
    const struct {
        const char* what;
        std::string value;
    } cases[] = {
        {"arrays 20 000 deep", nested('[', ']', 20000)},
        {"arrays 100 000 deep", nested('[', ']', 100000)},
        {"objects 50 000 deep", objects},
        {"an array of deep arrays", "[" + nested('[', ']', 5000) + "," + nested('[', ']', 5000) + "]"},
    };
    const auto file = dir / "preferences.json";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The deep value stands between two flat ones, so finding account proves that reading went
        // on after the part left out.
        const std::string text = "{\"RATEUS\":3,\"zz\":" + c.value + ",\"account\":\"k\"}";
        WriteBytes(file, text);
        {
            Preferences prefs(file);
            EXPECT_EQ(prefs.GetInt("RATEUS"), 3);
            EXPECT_EQ(prefs.GetString("account"), "k");
            prefs.SetInt("RATEUS", 4);
            ASSERT_TRUE(prefs.Save());
        }
        // Every input here is longer than 20,000 bytes, so a result this small cannot contain the
        // deep value.
        EXPECT_LT(ReadBytes(file).size(), 1024u) << "the deep value is not written back";
        Preferences reread(file);
        EXPECT_EQ(reread.GetInt("RATEUS"), 4);
        EXPECT_EQ(reread.GetString("account"), "k");
        EXPECT_EQ(FileNames(dir), std::vector<std::string>{"preferences.json"}) << "nothing moved aside";
    }

    // A value within the bound is kept, and written without indentation.
    WriteBytes(file, "{\"kept\": [[1, 2], {\"x\": [3]}]}");
    Preferences prefs(file);
    prefs.SetInt("n", 1);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(ReadBytes(file), "{\"kept\":[[1,2],{\"x\":[3]}],\"n\":1}\n");
}

// Without a path the setter still works in memory, but Save reports failure and creates nothing.
TEST_F(PreferencesTest, SaveWithoutAFileFails) {
    Preferences prefs;
    prefs.SetInt("k", 1);
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(FileNames(dir).empty());
}

}  // namespace
