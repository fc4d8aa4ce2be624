// A scratch data folder per test and a recorder of log lines, for the stored-data tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace datatest {

// Binary mode returns the bytes exactly as stored, without newline translation. A file that cannot
// be opened reads as an empty string, just like an empty one.
inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the file or replaces all it held; the folder must already exist, since a stream does not
// create it.
inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Lists one level only, subfolders included. Sorted because directory iteration has no set order,
// so tests can compare whole lists.
inline std::vector<std::string> FileNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

/// Gives each test an empty folder of its own and records the log lines it provokes (kept off the console).
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "game-data-test-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so `pattern` holds the real folder name only
        // after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        engine::Log::SetConsoleEnabled(false);
        token_ = engine::Log::AddListener(
            [](void* user, engine::LogLevel level, std::string_view message) {
                // Copied into a string because the view need not outlive the call.
                static_cast<DataFolderTest*>(user)->lines.push_back({level, std::string(message)});
            },
            this);
    }

    void TearDown() override {
        engine::Log::RemoveListener(token_);
        engine::Log::SetConsoleEnabled(true);
        std::error_code ec;
        // The error_code overload reports failure without throwing, and a folder already gone is
        // no error.
        std::filesystem::remove_all(dir, ec);
    }

    // The level must match exactly and the text must begin with `prefix`.
    bool Logged(engine::LogLevel level, std::string_view prefix) const {
        for (const auto& line : lines)
            if (line.level == level && line.text.starts_with(prefix)) return true;
        return false;
    }

    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    std::filesystem::path dir;
    std::vector<Line> lines;

private:
    int token_ = 0;
};

}  // namespace datatest
