/*
 * Checks the file that analytics and attribution events share, where each event is one JSON object
 * on a line of its own. The attribution writer has no file itself but goes through the analytics
 * service. Writers live in an inner block, so they are destroyed, and their output is complete,
 * before the file is read back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "adapters/FileAttribution.h"

namespace {

// The two kinds of event can be told apart only by the "source" field, which the attribution
// writer adds.
TEST(FileAttributionTest, EventsLandInTheAnalyticsFileMarkedAsAttribution) {
    auto path =
        std::filesystem::temp_directory_path() / ("attribution-" + std::to_string(::getpid()) + ".jsonl");
    // A leftover file would put old lines ahead of the two expected ones.
    std::filesystem::remove(path);
    {
        game::FileAnalyticsService file(path);
        game::FileAttribution attribution(file);
        file.LogEvent("inter_request", {});
        attribution.TrackEvent("af_ad_opened_fullscreen", {{"af_type", "FULLSCREEN"}});
    }
    std::ifstream in(path);
    std::string first, second;
    // Stops before the parsing, which would throw on a missing line.
    ASSERT_TRUE(std::getline(in, first) && std::getline(in, second));
    auto analytics = nlohmann::json::parse(first);
    auto line = nlohmann::json::parse(second);
    EXPECT_FALSE(analytics.contains("source")) << "plain analytics events carry no marker";
    EXPECT_EQ(line["source"], "attribution");
    EXPECT_EQ(line["event"], "af_ad_opened_fullscreen");
    EXPECT_EQ(line["params"], (nlohmann::json{{"af_type", "FULLSCREEN"}}));
    std::filesystem::remove(path);
}

// A run cut off mid-line (a full disk, a kill) must not glue the next run's first event onto its tail.
TEST(FileAttributionTest, EachRunStartsOnAFreshLine) {
    const auto path =
        std::filesystem::temp_directory_path() / ("analytics-tail-" + std::to_string(::getpid()) + ".jsonl");
    const struct {
        const char* what;
        // Written to the file byte for byte; an empty text means that no file is created.
        std::string before;
        std::vector<std::string> lines;  // the lines that must be there afterwards, the new event last
    } cases[] = {
        {"no file yet", "", {}},
        {"a whole last line", "{\"event\":\"a\"}\n", {"{\"event\":\"a\"}"}},
        {"a line cut off", "{\"event\":\"a\"}\n{\"eve", {"{\"event\":\"a\"}", "{\"eve"}},
        {"one byte, no newline", "{", {"{"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path);
        // Binary mode keeps the newlines exactly as given, since the last byte is what decides
        // each case.
        if (!c.before.empty()) std::ofstream(path, std::ios::binary) << c.before;
        {
            game::FileAnalyticsService file(path);
            file.LogEvent("open_game", {});
        }
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        // Catches both mistakes. The cut-off case must give 2 + 1 = 3 lines, and would give 2 if
        // the event were glued to the tail; the whole-line case must give 2, and would give 3 if a
        // needless blank line were added.
        ASSERT_EQ(lines.size(), c.lines.size() + 1);
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(lines[i], c.lines[i]);
        // Only the new line is parsed, because a cut-off tail is kept as it is and is not valid
        // JSON.
        EXPECT_EQ(nlohmann::json::parse(lines.back())["event"], "open_game");
    }
    std::filesystem::remove(path);
}

}  // namespace
