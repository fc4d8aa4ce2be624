// The debug log writes every message as one line that a reader can trust, whatever the message carries.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace {

// Each test points the process-wide log at a temporary file, writes through the log and reads the
// file back as lines, so both the text and the number of lines can be checked. Console output is
// off meanwhile and is switched on again afterwards, because that setting would outlast the test.
class LogTest : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time from writing to one file.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("log-test-" + std::to_string(::getpid()) + ".log");

    void SetUp() override {
        // Starting with no file makes the lines read back depend on this test alone, whether
        // opening appends or truncates.
        std::filesystem::remove(file);
        engine::Log::SetConsoleEnabled(false);
        ASSERT_TRUE(engine::Log::SetFile(file.string()));
    }
    void TearDown() override {
        engine::Log::SetFile("");
        engine::Log::SetConsoleEnabled(true);
        std::filesystem::remove(file);
    }
    std::vector<std::string> FileLines() const {
        // Binary mode and a split at newlines only: a raw carriage return would stay inside its
        // line and show up in the comparison.
        std::ifstream in(file, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

TEST_F(LogTest, ControlCharactersAreEscapedSoNoValueForgesALine) {
    struct Case {
        const char* what;
        // A string rather than a char pointer, because one row has a nul inside. Its length of 10
        // counts the escape, seven printable characters, the nul and the exclamation mark.
        std::string message;
        std::string written;
    };
    const Case cases[] = {
        {"a newline", "Blood_Object = x\n[ERROR] forged", "[INFO] Blood_Object = x\\n[ERROR] forged"},
        {"a carriage return", "a\rb", "[INFO] a\\rb"},
        {"a terminal escape and a nul", std::string("\x1b[2Jgone\0!", 10), "[INFO] \\x1b[2Jgone\\x00!"},
        {"delete", "a\x7f", "[INFO] a\\x7f"},
        {"tabs and text beyond ASCII stay", "key\tvalue h\xc3\xa9ros", "[INFO] key\tvalue h\xc3\xa9ros"},
    };
    for (const Case& c : cases)
        engine::Log::Info(c.message);
    std::vector<std::string> expected;
    for (const Case& c : cases)
        expected.push_back(c.written);
    // Comparing the whole list also checks the count: a newline that got through would give six
    // lines instead of five.
    EXPECT_EQ(FileLines(), expected);
}

TEST_F(LogTest, ALongMessageIsCutAtACharacterBoundaryWithItsSize) {
    const std::string huge(50u << 20, 'x');
    engine::Log::Warning("SubscribedLanguageCode = " + huge);
    // Two-byte characters straddling the cut: the line must not end in half a character.
    std::string accents;
    while (accents.size() < engine::Log::kMaxLineBytes + 10)
        accents += "\xc3\xa9";
    // The leading x puts the start of every two-byte character at an odd offset, so a cut at an
    // even byte count would fall inside one.
    engine::Log::Info("x" + accents);
    const auto lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_LT(lines[0].size(), engine::Log::kMaxLineBytes + 64);
    // The prefix before the value is 25 bytes long, so the number reported is the message size
    // less kMaxLineBytes; the level tag is not counted. The 64 bytes of slack above leave room for
    // that tag and this ending.
    EXPECT_TRUE(lines[0].ends_with("... (" + std::to_string(huge.size() + 25 - engine::Log::kMaxLineBytes) +
                                   " more bytes)"))
        << lines[0].substr(lines[0].size() - 40);
    const std::string kept = lines[1].substr(0, lines[1].find("..."));
    EXPECT_EQ((kept.size() - std::string("[INFO] x").size()) % 2, 0u) << "whole characters only";

    EXPECT_EQ(engine::Log::Excerpt("short"), "short");
    EXPECT_EQ(engine::Log::Excerpt(std::string(200, 'k'), 10), "kkkkkkkkkk... (190 more bytes)");
}

TEST_F(LogTest, AFileThatCannotBeOpenedIsReportedAndTheConsoleCarriesOn) {
    // A directory cannot be opened for writing as a file, so the failure does not depend on the
    // permissions of whoever runs the test.
    const auto folder = file.parent_path() / ("log-test-folder-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string error;
    EXPECT_FALSE(engine::Log::SetFile(folder.string(), &error));
    EXPECT_FALSE(error.empty());
    engine::Log::Info("still written somewhere");  // no file: only the console, which must not fail
    std::filesystem::remove(folder);
}

}  // namespace
