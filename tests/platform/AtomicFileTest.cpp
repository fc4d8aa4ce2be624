#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "support/DataTestSupport.h"
#include "engine/platform/AtomicFile.h"

namespace {

using datatest::DataFolderTest;
using datatest::FileNames;
using datatest::ReadBytes;
using datatest::WriteBytes;
using engine::AtomicFile;
using engine::ReadResult;

using AtomicFileTest = DataFolderTest;

TEST_F(AtomicFileTest, WriteCreatesFoldersReplacesContentAndLeavesOnlyTheFile) {
    const auto path = dir / "a" / "b" / "record.data";
    ASSERT_TRUE(AtomicFile::Write(path, std::string("first\0with nul", 14)));
    ASSERT_TRUE(AtomicFile::Write(path, "second"));  // shorter: nothing of the first may remain

    const ReadResult read = AtomicFile::Read(path);
    EXPECT_EQ(read.status, ReadResult::Status::Ok);
    EXPECT_EQ(read.bytes, "second");
    EXPECT_EQ(FileNames(path.parent_path()), std::vector<std::string>{"record.data"});
}

TEST_F(AtomicFileTest, FailedWriteKeepsTheOldFileAndRemovesItsTemporary) {
    const auto blocked = dir / "blocked";
    std::filesystem::create_directories(blocked / "child");  // a non-empty folder cannot be renamed over
    WriteBytes(dir / "keep.data", "old");

    const engine::IoResult result = AtomicFile::Write(blocked, "new");
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("blocked"), std::string::npos) << result.error;
    EXPECT_EQ(FileNames(dir), (std::vector<std::string>{"blocked", "keep.data"}));

    // A folder that cannot be created (a file is in its place) is reported too.
    const engine::IoResult noFolder = AtomicFile::Write(dir / "keep.data" / "inner.data", "x");
    EXPECT_FALSE(noFolder);
    EXPECT_EQ(ReadBytes(dir / "keep.data"), "old");
}

TEST_F(AtomicFileTest, ReadTellsMissingFromFailed) {
    EXPECT_EQ(AtomicFile::Read(dir / "none.data").status, ReadResult::Status::Missing);
    std::filesystem::create_symlink(dir / "gone", dir / "dangling");
    EXPECT_EQ(AtomicFile::Read(dir / "dangling").status, ReadResult::Status::Missing);
}

// What a user, a broken copy or another program may leave under a stored file's name: every one is refused
// at once, without blocking and without reading more than the cap.
TEST_F(AtomicFileTest, ReadRefusesWhatIsNotASmallRegularFile) {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero");
    std::filesystem::create_symlink(dir / "fifo", dir / "link-to-fifo");
    std::filesystem::create_directories(dir / "folder");
    WriteBytes(dir / "big", std::string(2048, 'x'));
    WriteBytes(dir / "fits", std::string(1024, 'x'));
    const struct {
        const char* name;
        const char* says;
    } refused[] = {
        {"fifo", "not a regular file"},         {"zero", "not a regular file"},
        {"link-to-fifo", "not a regular file"}, {"folder", "a folder"},
        {"big", "more than the 1024 bytes"},
    };
    for (const auto& c : refused) {
        const ReadResult read = AtomicFile::Read(dir / c.name, 1024);
        EXPECT_EQ(read.status, ReadResult::Status::Failed) << c.name;
        EXPECT_NE(read.error.find(c.says), std::string::npos) << c.name << ": " << read.error;
        EXPECT_TRUE(read.bytes.empty()) << c.name;
    }
    EXPECT_EQ(AtomicFile::Read(dir / "fits", 1024).bytes.size(), 1024u);
}

TEST_F(AtomicFileTest, MoveAsideNeverReplacesAnEarlierCopy) {
    const auto path = dir / "x.data";
    // Occupy the names of this second and the next, as two failures within one second would.
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    for (auto t : {now, now + 1})
        WriteBytes(dir / ("x.data.corrupt-" + std::to_string(t)), "earlier");

    WriteBytes(path, "bad bytes");
    const engine::MoveResult moved = AtomicFile::MoveAside(path);
    ASSERT_TRUE(moved) << moved.error;
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(ReadBytes(moved.movedTo), "bad bytes");
    for (auto t : {now, now + 1})
        EXPECT_EQ(ReadBytes(dir / ("x.data.corrupt-" + std::to_string(t))), "earlier");

    EXPECT_FALSE(AtomicFile::MoveAside(dir / "absent.data"));
}

// Kills during saves leave "<name>.tmp-<pid>-<n>" behind; at start-up those of processes that are gone are
// removed, a write of a process that still runs is left to finish, and nothing else is touched.
TEST_F(AtomicFileTest, StaleTemporariesOfEndedProcessesAreRemovedAndNothingElse) {
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ASSERT_GT(ended, 0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const std::string gone = std::to_string(ended);
    const std::string running = std::to_string(::getppid());  // the test's parent outlives the test
    struct Case {
        std::string name;
        bool removed;
    };
    const Case cases[] = {
        {"RmlsZVVzZXJEYXRh.data.tmp-" + gone + "-0", true},
        {"preferences.json.tmp-" + gone + "-17", true},
        {"ImportantMessage.tmp-" + std::to_string(::getpid()) + "-3", true},  // an earlier process's id
        {"RmlsZVVzZXJEYXRh.data.tmp-" + running + "-0", false},
        {"RmlsZVVzZXJEYXRh.data", false},
        {"notes.tmp-" + gone, false},
        {"notes.tmp-" + gone + "-x", false},
        {".tmp-" + gone + "-1", false},
        {"RmlsZVVzZXJEYXRh.data.corrupt-1700000000", false},
    };
    for (const Case& c : cases)
        WriteBytes(dir / c.name, "bytes");
    std::filesystem::create_directory(dir / ("folder.tmp-" + gone + "-2"));

    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(dir), 3);
    for (const Case& c : cases)
        EXPECT_EQ(std::filesystem::exists(dir / c.name), !c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::is_directory(dir / ("folder.tmp-" + gone + "-2")));
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(dir / "absent"), 0);
}

}  // namespace
