// Runs tools/logserver/server.js as a child process for the client's integration tests: start it on a free
// (or given) port, send it control commands on stdin, signal it, and read back the JSON lines it recorded.
#pragma once

#include <sys/types.h>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

/// Ends a test (or its SetUp) that needs the log server or another outside tool when `reason` (empty: all
/// there) says it is missing: skipped on a developer's machine, failed with the reason where
/// GAME_REQUIRE_PEERS=1 demands that every such test runs (CI).
#define SKIP_OR_FAIL_WITHOUT_PEER(reason)                                                       \
    do {                                                                                        \
        const std::string peerMissing_ = (reason);                                              \
        if (peerMissing_.empty()) break;                                                        \
        if (::engine::net::testing::LogServerProcess::PeersRequired())                          \
            GTEST_FAIL() << "GAME_REQUIRE_PEERS=1, but this test cannot run: " << peerMissing_; \
        GTEST_SKIP() << peerMissing_;                                                           \
    } while (false)

namespace engine::net::testing {

class LogServerProcess {
public:
    /// Empty when node and tools/logserver/node_modules are there; otherwise why the tests cannot run.
    static std::string SkipReason();
    /// GAME_REQUIRE_PEERS=1 is set: a test that cannot reach its peer fails instead of skipping.
    static bool PeersRequired();

    LogServerProcess();
    /// Kills the server (if running) and removes its record file.
    ~LogServerProcess();

    /// Starts the server on `port` (0: any free port) with extra flags; waits for "listening P". False (with
    /// a test failure) if it did not come up. A restart after Kill() appends to the same record file.
    bool Start(int port = 0, std::vector<std::string> extraArgs = {});
    /// Starts another server program that also prints "listening P" (the flooding server of
    /// tools/logserver/flood-server.py): `command` is the program and its arguments.
    bool StartProgram(std::vector<std::string> command);
    /// The port the server reported.
    int Port() const { return port_; }
    /// "ws://127.0.0.1:P/publish/".
    std::string Url() const;

    /// Sends one control command and waits for its "ok"/"error" reply; returns the reply line.
    std::string Command(const nlohmann::json& command);
    /// Sends a signal (SIGSTOP, SIGCONT...). SIGKILL goes through Kill().
    void Signal(int signal);
    /// SIGKILL and reap.
    void Kill();

    /// Every record written so far.
    std::vector<nlohmann::json> Records() const;
    /// Records of one event name.
    std::vector<nlohmann::json> Records(const std::string& event) const;

private:
    void ReadOutput(int fd);
    bool WaitForLine(const std::string& prefix, std::chrono::milliseconds timeout, std::string* line);

    std::string outFile_;
    pid_t pid_ = -1;
    int stdinFd_ = -1;
    int port_ = 0;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
    size_t consumed_ = 0;
};

}  // namespace engine::net::testing
