// The debug log writes every message as one line that a reader can trust, whatever the message carries.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace {

// The log's settings belong to the whole process, so each test gets its own file and hands the
// console back afterwards. Tests read the file while the log still has it open, which works only
// if lines reach it without waiting for a close.
class LogTest : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side out of each other's file.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("log-test-" + std::to_string(::getpid()) + ".log");

    void SetUp() override {
        // A file left by an earlier process with the same id would add its lines to the ones
        // expected here.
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
        // Binary mode keeps carriage returns and other control bytes as they were written. getline
        // splits at newlines only, so a newline that slipped through unescaped would show up as an
        // extra line.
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
        // A std::string rather than a char pointer, so that a message can hold a nul. That case
        // passes its length of 10 explicitly, or the text would end at the nul.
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
    // Five messages must give exactly five lines; a raw newline in the first would make it six.
    EXPECT_EQ(FileLines(), expected);
}

TEST_F(LogTest, ALongMessageIsCutAtACharacterBoundaryWithItsSize) {
    const std::string huge(50u << 20, 'x');
    // The text before the value is 25 bytes long, which is the 25 in the sum below. The limit
    // counts the message alone; the level tag and the closing note come on top, and the 64 spare
    // bytes cover them.
    engine::Log::Warning("SubscribedLanguageCode = " + huge);
    // Two-byte characters straddling the cut: the line must not end in half a character.
    std::string accents;
    while (accents.size() < engine::Log::kMaxLineBytes + 10)
        accents += "\xc3\xa9";
    // The single x puts every two-byte character at an odd offset, so a cut at an even limit falls
    // in the middle of one.
    engine::Log::Info("x" + accents);
    const auto lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_LT(lines[0].size(), engine::Log::kMaxLineBytes + 64);
    EXPECT_TRUE(lines[0].ends_with("... (" + std::to_string(huge.size() + 25 - engine::Log::kMaxLineBytes) +
                                   " more bytes)"))
        << lines[0].substr(lines[0].size() - 40);
    const std::string kept = lines[1].substr(0, lines[1].find("..."));
    // With the tag and the x taken off, only two-byte characters remain, so an odd length would
    // mean half of one was kept.
    EXPECT_EQ((kept.size() - std::string("[INFO] x").size()) % 2, 0u) << "whole characters only";

    EXPECT_EQ(engine::Log::Excerpt("short"), "short");
    EXPECT_EQ(engine::Log::Excerpt(std::string(200, 'k'), 10), "kkkkkkkkkk... (190 more bytes)");
}

TEST_F(LogTest, AFileThatCannotBeOpenedIsReportedAndTheConsoleCarriesOn) {
    const auto folder = file.parent_path() / ("log-test-folder-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string error;
    // A folder can't be opened for writing, which makes the failure certain on any machine.
    EXPECT_FALSE(engine::Log::SetFile(folder.string(), &error));
    EXPECT_FALSE(error.empty());
    engine::Log::Info("still written somewhere");  // no file: only the console, which must not fail
    // Unlike remove_all, this throws if the folder isn't empty, so the refused path must have had
    // nothing written into it.
    std::filesystem::remove(folder);
}

// A hostile peer repeating itself, or a long run, must cost a bounded number of bytes on disk.
TEST_F(LogTest, ARepeatedLineIsWrittenOnceWithItsCount) {
    // The first of the 1000 is written and the other 999 are counted. The count appears once a
    // different line arrives, ahead of that line.
    for (int i = 0; i < 1000; ++i)
        engine::Log::Info("sc_client_config");
    engine::Log::Warning("sc_client_config");  // another level is another line
    engine::Log::Warning("once");
    engine::Log::Warning("once");
    engine::Log::Info("last");
    EXPECT_EQ(FileLines(), (std::vector<std::string>{
                               "[INFO] sc_client_config",
                               "[INFO] (the line above came 999 more times)",
                               "[WARNING] sc_client_config",
                               "[WARNING] once",
                               "[WARNING] (the line above came 1 more time)",
                               "[INFO] last",
                           }));
}

TEST_F(LogTest, TheFileRotatesAtItsSizeAndKeepsOneOldCopy) {
    const std::uintmax_t cap = 4096;
    const std::filesystem::path old = file.string() + ".1";
    std::filesystem::remove(old);
    ASSERT_TRUE(engine::Log::SetFile(file.string(), nullptr, cap));
    // The number makes each message different, so they aren't folded into a repeat count. At up to
    // 27 bytes a line they fill the 4096-byte cap more than thirty times over.
    for (int i = 0; i < 5000; ++i)
        engine::Log::Info("message number " + std::to_string(i));
    const std::uintmax_t longestLine = 64;
    // A file may pass the cap by the line that reaches it, but by no more than that.
    EXPECT_LT(std::filesystem::file_size(file), cap + longestLine);
    ASSERT_TRUE(std::filesystem::exists(old));
    EXPECT_LT(std::filesystem::file_size(old), cap + longestLine);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".2"));
    EXPECT_EQ(FileLines().back(), "[INFO] message number 4999");

    // A file a longer-capped run left behind becomes the old copy at once.
    engine::Log::SetFile("");
    // Grows the file to 12288 bytes without logging anything, so the rotation that follows can
    // only come from SetFile finding it over the cap.
    std::filesystem::resize_file(file, cap * 3);
    ASSERT_TRUE(engine::Log::SetFile(file.string(), nullptr, cap));
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    EXPECT_EQ(std::filesystem::file_size(old), cap * 3);
    // TearDown removes the current file only, so the old copy has to go here.
    std::filesystem::remove(old);
}

// Writing to a pipe blocks until someone reads it, and a device never fills: neither may become the log.
TEST_F(LogTest, OnlyARegularFileBecomesTheLog) {
    const auto dir = file.parent_path() / ("log-test-special-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto readFifo = dir / "read-fifo";
    ASSERT_EQ(::mkfifo(readFifo.c_str(), 0600), 0);
    // With a reader attached, opening this pipe for writing would succeed, so the refusal must
    // come from the check on the file's kind. O_NONBLOCK lets this open return without waiting for
    // a writer.
    const int reader = ::open(readFifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // The name is a link, so the check has to judge what it points to.
    std::filesystem::create_symlink("/dev/null", dir / "device");
    std::filesystem::create_directories(dir / "folder");
    for (const char* name : {"fifo", "read-fifo", "device", "folder"}) {
        std::string error;
        EXPECT_FALSE(engine::Log::SetFile((dir / name).string(), &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        engine::Log::Info("goes to the console only");
    }
    ::close(reader);
    std::filesystem::remove_all(dir);
}

TEST_F(LogTest, AConsoleAtWarningLevelShowsNoMarkupWhileTheFileKeepsEverything) {
    // The fixture turned the console off. The minimum level set next applies to the console alone,
    // which is why the file below still holds the Info line.
    engine::Log::SetConsoleEnabled(true);
    engine::Log::SetConsoleMinLevel(engine::LogLevel::Warning);
    ::testing::internal::CaptureStderr();
    engine::Log::Info("Resource record: coins +5");
    engine::Log::Warning("<color=#0092cc>NimbusSDK: Not online</color>");
    engine::Log::Error("<color=unclosed");
    const std::string console = ::testing::internal::GetCapturedStderr();
    // TearDown doesn't restore the level, so it is reset here before the checks.
    engine::Log::SetConsoleMinLevel(engine::LogLevel::Info);
    EXPECT_EQ(console, "[WARNING] NimbusSDK: Not online\n[ERROR] <color=unclosed\n");
    EXPECT_EQ(FileLines(), (std::vector<std::string>{
                               "[INFO] Resource record: coins +5",
                               "[WARNING] <color=#0092cc>NimbusSDK: Not online</color>",
                               "[ERROR] <color=unclosed",
                           }));
}

// Admit takes the time as an argument, so the test moves through the window without sleeping. Ten
// entries within 90 ms meet a budget of three per second: three pass and seven are counted.
TEST_F(LogTest, ABudgetAdmitsItsEntriesPerWindowAndCountsTheRest) {
    using Clock = engine::LogBudget::Clock;
    engine::LogBudget budget("peer", 3, std::chrono::seconds(1));
    const Clock::time_point start = Clock::now();
    int admitted = 0;
    for (int i = 0; i < 10; ++i)
        admitted += budget.Admit(start + std::chrono::milliseconds(i * 10));
    EXPECT_EQ(admitted, 3);
    EXPECT_TRUE(FileLines().empty()) << "nothing is said until the next entry is let through";
    // At 1500 ms the first window is over. Admit itself writes the line about the seven; the entry
    // it lets through is left to the caller to log.
    EXPECT_TRUE(budget.Admit(start + std::chrono::milliseconds(1500)));
    EXPECT_EQ(FileLines(), std::vector<std::string>{"[WARNING] peer: 7 left out of the log"});
}

}  // namespace
