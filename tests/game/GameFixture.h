// A running engine with the game's records in a temporary data folder and a services bundle whose
// analytics service remembers what it was given.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "game/core/DataManager.h"
#include "game/scenes/GameContent.h"
#include "game/services/ServicesHolder.h"
#include "game/services/analytics/AnalyticHelper.h"

namespace gametest {

struct RecordedEvent {
    std::string name;
    std::vector<game::AnalyticsParameter> params;
    int64_t Int(const std::string& key) const {
        for (const auto& p : params)
            if (p.name == key) return std::get<int64_t>(p.value);
        ADD_FAILURE() << name << " has no parameter " << key;
        return -1;
    }
};

class RecordingAnalytics : public game::IAnalyticsService {
public:
    std::vector<RecordedEvent> events;
    bool failing = false;
    /// When not negative, the number of events taken before the service fails (a batch cut short).
    int takenBeforeFailing = -1;
    void LogEvent(const std::string& name, const std::vector<game::AnalyticsParameter>& params) override {
        if (failing || takenBeforeFailing == 0) throw std::runtime_error("service unavailable");
        if (takenBeforeFailing > 0) --takenBeforeFailing;
        events.push_back({name, params});
    }
    void SetUserProperty(const std::string&, const std::string&) override {}
    void GetAppInstanceId(std::function<void(std::optional<std::string>)> done) override { done("test-id"); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : events)
            names.push_back(e.name);
        return names;
    }
};

/// The shipped data folder's contents, read once per test program (tests run from the repository root).
inline const game::GameContent& ShippedContent() {
    static const game::GameContent content = [] {
        auto loaded = game::GameContent::Load("data");
        if (!loaded) ADD_FAILURE() << loaded.Error();
        return loaded ? std::move(*loaded) : game::GameContent{};
    }();
    return content;
}

class GameTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    std::filesystem::path dir;
    RecordingAnalytics analytics;
    /// What the test hands over, to the fixture's engine and to the Init scene it builds.
    game::GameServices services{.analytics = &analytics};
    std::unique_ptr<engine::Engine> engine;

    GameTest() {
        dir = std::filesystem::temp_directory_path() /
              ("game-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        NewEngine();
    }
    /// A fresh engine holding the test's services bundle.
    void NewEngine() {
        engine = std::make_unique<engine::Engine>();
        engine::Application::Configure({.dataPath = dir});
        game::ServicesHolder::AddToScene(services);
    }
    // The engine goes before the derived fixture's members, whose listeners its shutdown may call.
    void TearDown() override { engine.reset(); }
    ~GameTest() override { std::filesystem::remove_all(dir); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->Step(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
    /// Steps until the data manager's boot has loaded the stored records, which saving needs.
    void LoadRecords() {
        for (int i = 0; i < 60 && !game::DataManager::instance()->RecordsLoaded(); ++i)
            Frames(1);
        ASSERT_TRUE(game::DataManager::instance()->RecordsLoaded());
    }
    game::OnGameData& Progress() { return game::DataManager::Progress(); }
};

}  // namespace gametest
