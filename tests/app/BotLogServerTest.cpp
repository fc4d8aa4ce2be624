// The bot plays the first stage's three levels of the game executable, held to twenty times the wall
// clock, against the development log server: the server hears the session opening with the device's
// identity, a level record per level result, the coins earned and spent and every ad. The device's push
// token, stored once the session was online, comes with the next launch's session opening.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "net/LogServerProcess.h"

namespace {

using engine::net::testing::LogServerProcess;
using nlohmann::json;

class BotLogServerTest : public ::testing::Test {
protected:
    LogServerProcess server;
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bot-log-server-" + std::to_string(::getpid()));

    void SetUp() override {
        SKIP_OR_FAIL_WITHOUT_PEER(LogServerProcess::SkipReason());
        std::filesystem::remove_all(dir);
        ASSERT_TRUE(server.Start(0, {"--quiet"}));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    /// Runs the game headless with `flags` against the server, in the test's data folder.
    int Game(const std::string& flags) {
        const std::string command = std::string(GAME_EXECUTABLE) + " --headless " + flags + " --log-server " +
                                    server.Url() + " --data-dir " + dir.string() + " >/dev/null 2>&1";
        return std::system(command.c_str());
    }
    std::vector<json> Data(const std::string& event) const {
        std::vector<json> out;
        for (const json& r : server.Records(event))
            out.push_back(r["data"]);
        return out;
    }
};

TEST_F(BotLogServerTest, ThreeLevelsReachTheServerWithTheirLevelResourceAndAdRecords) {
    // Four results cover the first stage even when a level is lost once (the loss counts one, its revival
    // another). The run follows the last result's road, so the won stage has paid its boss reward.
    ASSERT_EQ(Game("--autoplay --levels 4 --speed 20"), 0);

    const std::vector<json> sessions = Data("cs_init_session");
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_FALSE(sessions[0].value("deviceId", "").empty());
    EXPECT_TRUE(sessions[0]["fcmToken"].is_null()) << "a first launch has not stored its token yet";

    const std::vector<json> levels = Data("cs_level_log");
    ASSERT_EQ(levels.size(), 4u) << "one per level result";
    std::set<int> played;
    for (const json& level : levels) {
        EXPECT_TRUE(level["status"] == "pass" || level["status"] == "fail") << level.dump();
        EXPECT_EQ(level["difficulty"], "normal");
        played.insert(level["level"].get<int>());
    }
    for (int level : {0, 1, 2})
        EXPECT_TRUE(played.count(level)) << "the first stage's level " << level;

    std::set<std::string> flows;
    for (const json& resource : Data("cs_resource_log")) {
        flows.insert(resource["flowType"].get<std::string>() + " " + resource["itemType"].get<std::string>());
        EXPECT_EQ(resource["currency"], "money");
        const int sign = resource["flowType"] == "sink" ? -1 : 1;
        EXPECT_EQ(resource["valueAfter"].get<int>(),
                  resource["valueBefore"].get<int>() + sign * resource["amount"].get<int>())
            << resource.dump();
    }
    EXPECT_TRUE(flows.count("sink support")) << "the bot stocks up on heals in the pause popup";
    EXPECT_TRUE(flows.count("source boss_reward")) << "the first stage's boss reward";

    // Every ad shown is followed by its outcome, under the same ad session.
    const std::vector<json> ads = Data("cs_ad_log");
    const std::vector<json> outcomes = Data("cs_update_ad_log");
    ASSERT_FALSE(ads.empty());
    ASSERT_EQ(ads.size(), outcomes.size());
    std::set<std::string> kinds;
    for (size_t i = 0; i < ads.size(); ++i) {
        kinds.insert(ads[i]["type"].get<std::string>());
        EXPECT_EQ(ads[i]["sessionId"], outcomes[i]["sessionId"]);
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"Interstitial", "RewardedVideo"}));

    // The next launch opens its session with the stored push token and the account's code.
    ASSERT_EQ(Game("--seconds 3 --speed 10"), 0);
    const std::vector<json> again = Data("cs_init_session");
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(again[1]["fcmToken"].is_string());
    EXPECT_GE(again[1]["code"].get<int>(), 0);
}

}  // namespace
