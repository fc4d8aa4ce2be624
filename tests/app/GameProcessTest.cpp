// The game executable run as a player, a script or a session manager runs it: what it refuses, and how it
// ends when it is asked to.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void MakeFifo(const fs::path& path) {
    fs::create_directories(path.parent_path());
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
}

void LinkTo(const fs::path& path, const fs::path& target) {
    fs::create_directories(path.parent_path());
    fs::create_symlink(target, path);
}

void Sparse(const fs::path& path, std::uintmax_t size) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "";
    fs::resize_file(path, size);
}

// One run of the game with its output captured; optionally signalled once `readyFile` holds `readyText`.
class GameProcess {
public:
    explicit GameProcess(std::vector<std::string> args) {
        args.insert(args.begin(), GAME_EXECUTABLE);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
        // The game gets the dispositions a terminal would give it, whatever runs the tests.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (const int s : {SIGTERM, SIGINT, SIGHUP})
            sigaddset(&defaults, s);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        if (posix_spawn(&pid_, GAME_EXECUTABLE, &actions, &attributes, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        ::close(out[1]);
        output_ = out[0];
    }
    ~GameProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0) ::close(output_);
    }

    /// Reads the output until the game ends, at most `bound`; the exit code, or -1 (killed, or too slow).
    int Wait(std::chrono::seconds bound = std::chrono::seconds(60)) {
        const auto deadline = Clock::now() + bound;
        while (Pump(deadline)) {
        }
        int status = 0;
        if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_) return -1;
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    /// Reads output until `file` holds `text`, at most `bound`.
    bool WaitFor(const fs::path& file, const std::string& text, std::chrono::seconds bound) {
        const auto deadline = Clock::now() + bound;
        while (ReadText(file).find(text) == std::string::npos)
            if (!Pump(std::min(deadline, Clock::now() + std::chrono::milliseconds(50))) &&
                Clock::now() >= deadline)
                return false;
        return true;
    }
    void Signal(int signal) { ::kill(pid_, signal); }
    const std::string& Output() const { return text_; }

private:
    // False once the output has ended or the deadline passed.
    bool Pump(Clock::time_point deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd fd{output_, POLLIN, 0};
        if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::read(output_, buffer, sizeof buffer);
        if (n <= 0) return false;
        text_.append(buffer, static_cast<size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int output_ = -1;
    std::string text_;
};

class GameProcessTest : public ::testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("game-process-test-" + std::to_string(::getpid()));
    fs::path dir = root / "data";
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
};

// Nothing is created, written or moved aside before the whole command line has been accepted.
TEST_F(GameProcessTest, ABadCommandLineIsRefusedBeforeAnythingIsWritten) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
        bool showsUsage = true;
    };
    const Case cases[] = {
        {{"--ads", "rate:2"}, "--ads ads mode \"rate:2\""},
        {{"--ads"}, "--ads needs a value"},
        {{"--seconds", "inf"}, "--seconds needs a finite"},
        {{"--seconds", "1e18"}, "--seconds needs a finite"},
        {{"--seconds", "nan"}, "--seconds needs a finite"},
        {{"--seconds", "-1"}, "--seconds needs a finite"},
        {{"--frames", "12x"}, "--frames needs a non-negative number"},
        {{"--speed", "0"}, "--speed needs a positive, finite number"},
        {{"--speed", "inf"}, "--speed needs a positive, finite number"},
        {{"--realtime", "--speed", "4"}, "--realtime is --speed 1"},
        {{"--screen", "lobby"}, "--screen needs a screen: hud|continue|pause|boss|pick|ad|admin|home"},
        {{"--clock", "2027-02-29 10:00"}, "--clock needs a local date and time, \"YYYY-MM-DD HH:MM\""},
        {{"--clock", "2027-03-01 24:00"}, "--clock needs a local date and time"},
        {{"--clock", "tomorrow"}, "--clock needs a local date and time"},
        {{"--clock"}, "--clock needs a local date and time"},
        {{"--seconds", "1", "--frames", "2"}, "not both"},
        {{"--no-such-flag"}, "unknown argument '--no-such-flag'"},
        {{"--log-server", "ws://[::1"}, "--log-server needs a ws:// or wss:// address"},
        {{"--log-server", "ftp://example.org/"}, "--log-server needs a ws:// or wss:// address"},
        {{"--log-server", "ws://"}, "--log-server needs a ws:// or wss:// address"},
        // Levels are named against the shipped stage lists, once they are read.
        {{"--level", "99:0"}, "--level 99:0 names no shipped level", false},
        // Languages too, against the shipped texts.
        {{"--language", "Klingon"},
         "--language Klingon: the texts are in English, Vietnamese, Russian",
         false},
        {{"--language", "de"}, "--language de: the texts are in", false},
        {{"--all-levels", "--from", "99:99"}, "--from 99:99 names no shipped level (12 stages)", false},
        {{"--all-levels", "--from", "0:99"}, "stage 0 has", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        for (const bool folderExists : {false, true}) {
            fs::remove_all(dir);
            if (folderExists) {
                fs::create_directories(dir);
                std::ofstream(dir / "preferences.json") << "{broken";
            }
            std::vector<std::string> args = {"--headless", "--data-dir", dir.string()};
            args.insert(args.end(), c.args.begin(), c.args.end());
            GameProcess game(args);
            EXPECT_EQ(game.Wait(), 2);
            EXPECT_NE(game.Output().find(c.says), std::string::npos) << game.Output();
            EXPECT_EQ(game.Output().find("usage: game") != std::string::npos, c.showsUsage);
            if (folderExists) {
                std::vector<std::string> names;
                for (const auto& entry : fs::directory_iterator(dir))
                    names.push_back(entry.path().filename().string());
                EXPECT_EQ(names, std::vector<std::string>{"preferences.json"}) << "no log, nothing moved";
            } else {
                EXPECT_FALSE(fs::exists(dir)) << "no folder was created";
            }
        }
    }
}

// What a session manager, Ctrl-C or a closed terminal sends counts as the application losing focus and
// quitting: the records are saved and the game ends normally.
TEST_F(GameProcessTest, AQuitSignalSavesAndEndsTheGameNormally) {
    const std::vector<std::vector<std::string>> runs = {{"--realtime", "--seconds", "600"},
                                                        {"--autoplay", "--speed", "1"}};
    for (const auto& run : runs)
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(strsignal(signal)) + " to a run with " + run[0]);
            fs::remove_all(dir);
            std::vector<std::string> args = {"--headless", "--data-dir", dir.string()};
            args.insert(args.end(), run.begin(), run.end());
            GameProcess game(args);
            // The first visit is stored as soon as it is reported; the progress of the run is not yet.
            ASSERT_TRUE(game.WaitFor(dir / "analytics.jsonl", "game_prepare", std::chrono::seconds(30)));
            ASSERT_FALSE(fs::exists(dir / "RmlsZVVzZXJEYXRh.data"));
            game.Signal(signal);
            EXPECT_EQ(game.Wait(std::chrono::seconds(30)), 0) << game.Output();
            EXPECT_NE(game.Output().find("Stopped after"), std::string::npos) << game.Output();
            EXPECT_TRUE(fs::exists(dir / "RmlsZVVzZXJEYXRh.data"));
            EXPECT_TRUE(fs::exists(dir / "RmlsZUdsb2JhbERhdGE=.data"));
            EXPECT_NE(ReadText(dir / "debug.log").find("Quitting on signal " + std::to_string(signal)),
                      std::string::npos);
        }
}

// Whichever of two games on one folder quit last would save over the other's progress: the second is
// refused, by whatever path it names the folder, and leaves the first one's files alone.
TEST_F(GameProcessTest, ASecondGameOnTheSameDataFolderIsRefused) {
    GameProcess first({"--headless", "--realtime", "--seconds", "600", "--data-dir", dir.string()});
    ASSERT_TRUE(first.WaitFor(dir / "analytics.jsonl", "game_prepare", std::chrono::seconds(30)));
    fs::create_directory_symlink(dir, root / "link");
    const std::string ways[] = {dir.string(), (root / "link").string(), (dir / "." / "").string(),
                                (root / "link" / ".." / "data").string()};
    for (const std::string& way : ways) {
        SCOPED_TRACE(way);
        const std::string logBefore = ReadText(dir / "debug.log");
        GameProcess second({"--headless", "--frames", "30", "--data-dir", way});
        EXPECT_EQ(second.Wait(), 1) << second.Output();
        EXPECT_NE(second.Output().find("another game is running on the data folder"), std::string::npos)
            << second.Output();
        EXPECT_EQ(ReadText(dir / "debug.log").substr(0, logBefore.size()), logBefore);
    }
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(std::chrono::seconds(30)), 0) << first.Output();
    // The lock goes with its holder.
    GameProcess after({"--headless", "--frames", "30", "--data-dir", dir.string()});
    EXPECT_EQ(after.Wait(), 0) << after.Output();
}

// A data folder that a crash or a user left in a poor state: the game says what it cannot use.
TEST_F(GameProcessTest, AHostileDataFolderIsNamedAndNeverCrashesTheGame) {
    struct Case {
        const char* what;
        void (*plant)(const fs::path& dir);
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {"settings.json is a folder", [](const fs::path& d) { fs::create_directories(d / "settings.json"); },
         1, "settings.json: cannot be read: it is a folder, not a file"},
        {"debug.log is a folder", [](const fs::path& d) { fs::create_directories(d / "debug.log"); }, 0,
         "Cannot write the debug log"},
        {"temporaries of saves a kill interrupted",
         [](const fs::path& d) {
             fs::create_directories(d);
             // No process can have an id this large.
             std::ofstream(d / "RmlsZVVzZXJEYXRh.data.tmp-999999999-0") << "half a save";
             std::ofstream(d / "preferences.json.tmp-999999999-1") << "half a save";
         },
         0, "Removed 2 temporary files of interrupted saves"},
        // A pipe blocks its opener until the other end shows up, a device never ends: every file the game
        // opens in its folder is refused or moved aside when it is not a plain file, and the game plays on.
        {"the user record is a pipe", [](const fs::path& d) { MakeFifo(d / "RmlsZVVzZXJEYXRh.data"); }, 0,
         "it is not a regular file"},
        {"the global record is a pipe", [](const fs::path& d) { MakeFifo(d / "RmlsZUdsb2JhbERhdGE=.data"); },
         0, "it is not a regular file"},
        {"preferences.json is a pipe", [](const fs::path& d) { MakeFifo(d / "preferences.json"); }, 0,
         "it is not a regular file"},
        {"debug.log is a pipe", [](const fs::path& d) { MakeFifo(d / "debug.log"); }, 0,
         "Cannot write the debug log"},
        {"analytics.jsonl is a pipe", [](const fs::path& d) { MakeFifo(d / "analytics.jsonl"); }, 0,
         "Analytics events are not written"},
        {"the user record is a link to /dev/zero",
         [](const fs::path& d) { LinkTo(d / "RmlsZVVzZXJEYXRh.data", "/dev/zero"); }, 0,
         "it is not a regular file"},
        {"preferences.json is a link to /dev/zero",
         [](const fs::path& d) { LinkTo(d / "preferences.json", "/dev/zero"); }, 0,
         "it is not a regular file"},
        {"the user record is 20 MB",
         [](const fs::path& d) { Sparse(d / "RmlsZVVzZXJEYXRh.data", 20u << 20); }, 0,
         "bytes a stored file may have"},
        {"preferences.json is 20 MB", [](const fs::path& d) { Sparse(d / "preferences.json", 20u << 20); }, 0,
         "bytes a stored file may have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        c.plant(dir);
        GameProcess game({"--headless", "--frames", "30", "--data-dir", dir.string()});
        EXPECT_EQ(game.Wait(), c.exitCode) << game.Output();
        // The terminal shows warnings and errors; debug.log has the rest (unless it is the planted pipe).
        const fs::path log = dir / "debug.log";
        const std::string said = game.Output() + (fs::is_regular_file(log) ? ReadText(log) : "");
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
}

}  // namespace
