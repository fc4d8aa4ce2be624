/*
 * Runs a server program as a child process with pipes on its stdin and stdout, so that a test can
 * drive it. Start builds the node command line; StartProgram spawns the child, starts a reader
 * thread and waits for the line that reports the port. The reader thread adds finished lines to
 * lines_, and the waiting calls move consumed_ over them; both sides hold mutex_ and meet on
 * changed_. Records takes another path: it reads the file the server writes. Kill ends the child
 * before it joins the reader thread.
 */
#include "net/LogServerProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

extern char** environ;

namespace engine::net::testing {
namespace {

// A relative path, so the tests have to run from the directory that holds tools/.
constexpr const char* kServerScript = "tools/logserver/server.js";
constexpr std::chrono::seconds kStartTimeout{15};
constexpr std::chrono::seconds kCommandTimeout{5};

bool NodeOnPath() {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string dirs(path);
    size_t start = 0;
    // A PATH that ends in ':' leaves start equal to the size; substr accepts that position and
    // gives an empty entry, which is skipped before the loop breaks.
    while (start <= dirs.size()) {
        const size_t end = dirs.find(':', start);
        const std::string dir =
            dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && access((dir + "/node").c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

}  // namespace

std::string LogServerProcess::SkipReason() {
    if (!NodeOnPath()) return "node is not on PATH; the log server cannot run";
    if (!std::filesystem::exists("tools/logserver/node_modules/socket.io"))
        return "tools/logserver/node_modules is missing; run 'npm ci' in tools/logserver";
    return {};
}

bool LogServerProcess::PeersRequired() {
    const char* required = std::getenv("GAME_REQUIRE_PEERS");
    return required && std::string_view(required) == "1";
}

LogServerProcess::LogServerProcess() {
    // A write to the stdin of a server that was just killed must fail, not end the test run.
    std::signal(SIGPIPE, SIG_IGN);
    static std::atomic<int> counter{0};
    outFile_ = (std::filesystem::temp_directory_path() /
                ("logserver-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".jsonl"))
                   .string();
    // Done here and not in Start, so that records survive a Kill and restart of the same object.
    std::filesystem::remove(outFile_);
}

LogServerProcess::~LogServerProcess() {
    Kill();
    std::error_code ignored;
    std::filesystem::remove(outFile_, ignored);
}

bool LogServerProcess::Start(int port, std::vector<std::string> extraArgs) {
    std::vector<std::string> args = {"node",  kServerScript, "--port", std::to_string(port),
                                     "--out", outFile_,      "--quiet"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    return StartProgram(std::move(args));
}

bool LogServerProcess::StartProgram(std::vector<std::string> args) {
    // Makes a repeated start work: the old reader has to be joined first, since assigning to a
    // joinable std::thread terminates the program.
    Kill();
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe failed";
        return false;
    }
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The server must not inherit the client's sockets: a copy held open would hide every close the
    // client makes from the server.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    const int rc = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up the child's ends. If it kept out[1], the reader would not see end of
    // file when the child dies, and the join in Kill would hang.
    close(in[0]);
    close(out[1]);
    if (rc != 0) {
        close(in[1]);
        close(out[0]);
        pid_ = -1;
        ADD_FAILURE() << "could not start " << args[0] << ": " << rc;
        return false;
    }
    stdinFd_ = in[1];
    {
        // No reader runs at this point. Lines and index are reset together, or the previous run's
        // "listening" line could be matched again.
        std::lock_guard lock(mutex_);
        lines_.clear();
        consumed_ = 0;
    }
    reader_ = std::thread([this, fd = out[0]] { ReadOutput(fd); });

    std::string line;
    if (!WaitForLine("listening ", kStartTimeout, &line)) {
        ADD_FAILURE() << args[0] << " did not report its port";
        Kill();
        return false;
    }
    port_ = std::stoi(line.substr(std::string("listening ").size()));
    return true;
}

std::string LogServerProcess::Url() const {
    return "ws://127.0.0.1:" + std::to_string(port_) + "/publish/";
}

void LogServerProcess::ReadOutput(int fd) {
    // Holds an unfinished line between reads: "ok em" followed by "it 1\nli" yields the line "ok
    // emit 1" and leaves "li".
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        pending.append(buffer, static_cast<size_t>(n));
        size_t newline;
        while ((newline = pending.find('\n')) != std::string::npos) {
            std::lock_guard lock(mutex_);
            lines_.push_back(pending.substr(0, newline));
            pending.erase(0, newline + 1);
            changed_.notify_all();
        }
    }
    close(fd);
}

bool LogServerProcess::WaitForLine(const std::string& prefix, std::chrono::milliseconds timeout,
                                   std::string* line) {
    std::unique_lock lock(mutex_);
    // Fixed once, so unrelated lines and spurious wake-ups do not extend the wait. Lines that do
    // not match are consumed too.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        for (; consumed_ < lines_.size(); ++consumed_) {
            if (lines_[consumed_].rfind(prefix, 0) == 0) {
                if (line) *line = lines_[consumed_];
                ++consumed_;
                return true;
            }
        }
        if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) return false;
    }
}

// Takes the first "ok " or "error " line not yet consumed as the answer and passes over other
// output. Nothing ties a reply to its command, so calls must not overlap.
std::string LogServerProcess::Command(const nlohmann::json& command) {
    if (stdinFd_ < 0) {
        ADD_FAILURE() << "the log server is not running";
        return {};
    }
    const std::string text = command.dump() + "\n";
    if (write(stdinFd_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        ADD_FAILURE() << "could not write to the log server";
        return {};
    }
    std::string reply;
    {
        std::unique_lock lock(mutex_);
        const auto deadline = std::chrono::steady_clock::now() + kCommandTimeout;
        for (;;) {
            bool found = false;
            for (; consumed_ < lines_.size(); ++consumed_) {
                const std::string& l = lines_[consumed_];
                if (l.rfind("ok ", 0) == 0 || l.rfind("error ", 0) == 0) {
                    reply = l;
                    ++consumed_;
                    found = true;
                    break;
                }
            }
            if (found) break;
            if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) {
                ADD_FAILURE() << "no reply from the log server to " << command.dump();
                return {};
            }
        }
    }
    return reply;
}

void LogServerProcess::Signal(int signal) {
    // Without the check, kill would get -1 and signal every process this user may signal.
    if (pid_ > 0) kill(pid_, signal);
}

// SIGKILL also ends a process that SIGSTOP has halted. Its death closes the write end of the
// output pipe, which lets the reader finish, so the join comes last.
void LogServerProcess::Kill() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    if (stdinFd_ >= 0) {
        close(stdinFd_);
        stdinFd_ = -1;
    }
    if (reader_.joinable()) reader_.join();
}

std::vector<nlohmann::json> LogServerProcess::Records() const {
    std::vector<nlohmann::json> records;
    std::ifstream in(outFile_);
    std::string line;
    while (std::getline(in, line)) {
        auto value = nlohmann::json::parse(line, nullptr, false);
        // The server may be in the middle of a line; a half-written one fails to parse and is left
        // out until a later call.
        if (!value.is_discarded()) records.push_back(std::move(value));
    }
    return records;
}

std::vector<nlohmann::json> LogServerProcess::Records(const std::string& event) const {
    std::vector<nlohmann::json> out;
    for (auto& r : Records())
        if (r.value("event", "") == event) out.push_back(r);
    return out;
}

}  // namespace engine::net::testing
