/*
 * Tests the preferences file by saving through one Preferences object and reading through another
 * on the same path, so the compared values have been to disk. Unparsable files must be moved aside
 * unchanged, entries of types the store cannot return must outlive a save, and a store without a
 * file must refuse to save. The fixture supplies an empty folder and the recorded log lines.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DataTestSupport.h"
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
        // This object ends with the block, so the one opened below can know the values only from
        // the file.
        Preferences prefs(file);
        prefs.SetInt("RATEUS", 99);
        prefs.SetInt("min", INT32_MIN);
        prefs.SetString("account", "ab12 ✓");
        prefs.SetString("gone", "x");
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
    EXPECT_TRUE(prefs.HasKey("RATEUS"));

    prefs.DeleteAll();
    ASSERT_TRUE(prefs.Save());
    // A temporary object reads the file again, so this checks what was saved and not what `prefs`
    // remembers.
    EXPECT_FALSE(Preferences(file).HasKey("RATEUS"));
    EXPECT_EQ(FileNames(file.parent_path()), std::vector<std::string>{"preferences.json"});
}

TEST_F(PreferencesTest, UnparsableFileIsMovedAsideAndTheStoreStartsEmpty) {
    const std::pair<const char*, std::string> cases[] = {
        {"broken json", "{\"RATEUS\": 9"},
        {"not an object", "[1, 2]"},
        {"binary", std::string("\x00\xff\x10", 3)},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        // Clears out the copy moved aside by the previous row; otherwise the count of one file
        // below would fail.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        lines.clear();
        const auto file = dir / "preferences.json";
        WriteBytes(file, bytes);

        Preferences prefs;
        EXPECT_FALSE(prefs.Open(file));
        EXPECT_FALSE(prefs.HasKey("RATEUS"));
        EXPECT_TRUE(Logged(engine::LogLevel::Error, "Preferences file"));
        const auto names = FileNames(dir);
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(names[0].starts_with("preferences.json.corrupt-")) << names[0];
        EXPECT_EQ(ReadBytes(dir / names[0]), bytes);

        prefs.SetInt("RATEUS", 1);
        ASSERT_TRUE(prefs.Save());
        // Read a second time because the save has just written a new file beside the preserved
        // copy.
        EXPECT_EQ(ReadBytes(dir / names[0]), bytes);
        EXPECT_EQ(Preferences(file).GetInt("RATEUS"), 1);
    }
}

TEST_F(PreferencesTest, EntriesOfOtherTypesAreKeptThroughASave) {
    const auto file = dir / "preferences.json";
    // 5000000000 is above the int maximum of 2147483647, so GetInt treats it as absent, and 1.5 is
    // not rounded either.
    WriteBytes(file, R"({"ratio": 1.5, "list": [1, 2], "big": 5000000000, "n": 3})");
    Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("ratio", -1), -1);
    EXPECT_EQ(prefs.GetInt("big", -1), -1);
    EXPECT_TRUE(prefs.HasKey("list"));
    prefs.SetInt("n", 4);
    ASSERT_TRUE(prefs.Save());

    const auto saved = nlohmann::json::parse(ReadBytes(file));
    // Parsed before comparing, so layout and key order do not matter; only "n" may differ.
    EXPECT_EQ(saved, nlohmann::json::parse(R"({"ratio": 1.5, "list": [1, 2], "big": 5000000000, "n": 4})"));
}

TEST_F(PreferencesTest, SaveWithoutAFileFails) {
    Preferences prefs;
    prefs.SetInt("k", 1);
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(FileNames(dir).empty());
}

}  // namespace
