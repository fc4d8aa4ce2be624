/*
 * Sends one plain analytics event and one attribution event through the same file service and
 * reads the lines back, checking that only the attribution line carries a source marker.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "adapters/FileAttribution.h"

namespace {

TEST(FileAttributionTest, EventsLandInTheAnalyticsFileMarkedAsAttribution) {
    auto path =
        std::filesystem::temp_directory_path() / ("attribution-" + std::to_string(::getpid()) + ".jsonl");
    std::filesystem::remove(path);
    {
        // The inner scope destroys both objects before the file is read, so nothing can still be
        // waiting in a buffer. The attribution object goes first, as it was built on the file
        // service.
        game::FileAnalyticsService file(path);
        game::FileAttribution attribution(file);
        file.LogEvent("inter_request", {});
        attribution.TrackEvent("af_ad_opened_fullscreen", {{"af_type", "FULLSCREEN"}});
    }
    std::ifstream in(path);
    std::string first, second;
    ASSERT_TRUE(std::getline(in, first) && std::getline(in, second));
    auto analytics = nlohmann::json::parse(first);
    auto line = nlohmann::json::parse(second);
    EXPECT_FALSE(analytics.contains("source")) << "plain analytics events carry no marker";
    EXPECT_EQ(line["source"], "attribution");
    EXPECT_EQ(line["event"], "af_ad_opened_fullscreen");
    EXPECT_EQ(line["params"], (nlohmann::json{{"af_type", "FULLSCREEN"}}));
    std::filesystem::remove(path);
}

}  // namespace
