// A running engine, a temporary folder for remote-value files, an in-memory preference store and a log
// capture: what every remote-configuration test needs.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "adapters/FileRemoteConfigService.h"
#include "engine/EngineFixture.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/services/ServicesHolder.h"
#include "game/services/remoteconfig/RemoteConfigManager.h"
#include "game/services/remoteconfig/RemoteConfigSDK.h"

namespace rctest {

// Gives each test its own folder and engine, built in the constructor so that derived fixtures can
// use both in theirs.
class RemoteConfigTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;
    enginetest::LogCapture log{engine::LogLevel::Info};

    RemoteConfigTest() {
        // The process id and test name keep test programs running side by side out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() /
              ("rc-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left under the same name.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Log::SetConsoleEnabled(false);
        engine = std::make_unique<engine::Engine>();
        engine::Application::Configure({.dataPath = dir});
    }
    ~RemoteConfigTest() override {
        // The engine is shut down while the folder still exists, and console logging is switched
        // back on for the tests that follow.
        engine.reset();
        engine::Log::SetConsoleEnabled(true);
        std::filesystem::remove_all(dir);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->Step(kFrame);
    }
    /// Writes the remote-value file and returns its path.
    std::filesystem::path WriteValues(const std::string& json, const std::string& name = "remote.json") {
        const auto path = dir / name;
        // Truncation lets a second call replace the values under the same name, and the stream
        // closes within the statement, so a fetch can read the file at once.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << json;
        return path;
    }
};

}  // namespace rctest
