// Whole headless runs of the game executable: without --realtime a run is a function of its flags, so two
// runs with the same seed write the same analytics lines ("t", the wall-clock milliseconds, aside) and the
// same debug log, and both get through the late start-up steps.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

struct PlayedRun {
    std::vector<std::string> analytics;  ///< without their "t" field
    std::vector<std::string> log;
};

/// Plays the game headless with `flags` in a fresh data folder of its own, with `environment`
/// ("NAME=VALUE ...") over the test's.
PlayedRun Play(const std::string& flags, int number, const std::string& environment = "") {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("headless-run-" + std::to_string(::getpid()) + "-" + std::to_string(number));
    std::filesystem::remove_all(dir);
    const std::string command = (environment.empty() ? "" : "env " + environment + " ") +
                                std::string(GAME_EXECUTABLE) + " --headless " + flags + " --data-dir " +
                                dir.string() + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    PlayedRun run;
    static const std::regex time(R"("t":\d+,?)");
    for (const std::string& line : Lines(dir / "analytics.jsonl"))
        run.analytics.push_back(std::regex_replace(line, time, ""));
    run.log = Lines(dir / "debug.log");
    std::filesystem::remove_all(dir);
    return run;
}

bool Logged(const PlayedRun& run, const std::string& text) {
    for (const std::string& line : run.log)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(HeadlessRunTest, TheSameSeedGivesTheSameRunThroughTheLateStartUp) {
    // A fill rate makes the ad network draw from the seed as well.
    const std::string flags = "--seed 7 --frames 600 --ads rate:0.5";
    const PlayedRun first = Play(flags, 1);
    const PlayedRun second = Play(flags, 2);
    ASSERT_GE(first.analytics.size(), 3u);
    EXPECT_EQ(first.analytics[0], R"({"event":"first_visit","params":{}})");
    EXPECT_EQ(first.analytics, second.analytics);
    EXPECT_EQ(first.log, second.log);
    for (const PlayedRun* run : {&first, &second})
        for (const char* step :
             {"Initialize Notification", "Subscribe all-en0 is completed",
              "Fetch failed: no remote-configuration file is set", "SimulatedAdMediation: initialised"})
            EXPECT_TRUE(Logged(*run, step)) << step;
}

TEST(HeadlessRunTest, LevelOpensTheNamedLevelAndRefusesOneThatIsNotShipped) {
    const PlayedRun run = Play("--frames 200 --level 6:2", 3);
    bool prepared = false;
    for (const std::string& line : run.analytics)
        prepared = prepared || line == R"({"event":"game_prepare","params":{"stage":6,"level":2}})";
    EXPECT_TRUE(prepared) << "the run opens in level 2 of stage 6";
    for (const char* bad : {"12:0", "0:99", "3", "a:b", "-1:0"}) {
        const std::string command =
            std::string(GAME_EXECUTABLE) + " --headless --level " + bad + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << bad;
    }
}

TEST(HeadlessRunTest, TheLanguageFollowsTheDesktopUnlessOneIsAskedFor) {
    // The desktop's message language outweighs LANG; German is not in the texts, so English shows, and
    // the push topics speak the language shown.
    const PlayedRun german = Play("--frames 60", 4, "LANG=ru_RU.UTF-8 LC_MESSAGES=de_DE.UTF-8 LC_ALL=");
    EXPECT_TRUE(Logged(german, "no 'German' column; showing English"));
    EXPECT_TRUE(Logged(german, "Subscribe all-en is completed"));
    const PlayedRun asked = Play("--frames 60 --language RU", 5, "LC_ALL=de_DE.UTF-8");
    EXPECT_FALSE(Logged(asked, "Texts: the table has no")) << "the language asked for is one the texts have";
    EXPECT_TRUE(Logged(asked, "Subscribe all-ru is completed")) << "the topics follow the language asked for";
}

TEST(HeadlessRunTest, TheBotStopsAtTheLengthAskedForBeforeItsLevelsAreDone) {
    const auto dir = std::filesystem::temp_directory_path() / ("headless-bot-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::string command = std::string(GAME_EXECUTABLE) +
                                " --headless --autoplay --seconds 20 --data-dir " + dir.string() +
                                " 2>/dev/null";
    FILE* out = ::popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string printed;
    for (char buffer[4096]; std::fgets(buffer, sizeof buffer, out);)
        printed += buffer;
    EXPECT_EQ(::pclose(out), 0);
    EXPECT_NE(printed.find("Stopped after 1200 frames"), std::string::npos) << printed;
    std::filesystem::remove_all(dir);
}

// At home the bot claims the daily gift, which on the calendar's first day pays coins, and watches a free
// gift's video; some of its videos are not ready at half the fill.
TEST(HeadlessRunTest, TheBotClaimsTheDailyGiftAndWatchesAFreeGiftVideoAtHome) {
    const PlayedRun run = Play("--autoplay --levels 12 --ads rate:0.5:5 --clock \"2027-03-01 10:00\"", 4);
    EXPECT_TRUE(Logged(run, R"("flowType":"source","itemId":"1","itemType":"daily_gift")"));
    EXPECT_TRUE(Logged(run, R"("adWhere":"freegift_)"));
}

}  // namespace
