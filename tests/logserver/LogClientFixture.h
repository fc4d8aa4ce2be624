// The log client on a running engine with a temporary data folder and its own stored preferences, talking
// either to a recording connection (FakeConnection) or, in the integration tests, to the real server.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/services/ServicesHolder.h"
#include "game/services/logserver/AccountManager.h"
#include "game/services/logserver/ILogConnection.h"
#include "game/services/logserver/LogManager.h"
#include "game/services/logserver/NetManager.h"
#include "game/services/notifications/Notification.h"
#include "game/services/remoteconfig/RemoteConfigManager.h"
#include "support/LogCapture.h"

namespace logservertest {

using nlohmann::json;

/// Records what NetManager sends; the test decides whether the socket is open and whether sends succeed.
class FakeConnection : public game::ILogConnection {
public:
    // Shared by the test and the connection. NetManager receives the connection itself, so the
    // test keeps this part to steer it and can still read the records after the connection is
    // gone.
    struct State {
        bool open = false;
        // Says that Open() was called; whether the socket counts as connected is `open`, which the
        // test sets.
        bool opened = false;
        bool closed = false;
        bool emitSucceeds = true;
        std::vector<std::pair<std::string, json>> emitted;
        std::map<std::string, std::string> query;
    };
    explicit FakeConnection(std::shared_ptr<State> state) : state_(std::move(state)) {}

    void Open() override { state_->opened = true; }
    bool IsOpen() const override { return state_->open; }
    // A refused send returns false and is not recorded, so `emitted` holds just the sends that
    // succeeded, in their order.
    bool Emit(const std::string& event, const json& payload) override {
        if (!state_->open || !state_->emitSucceeds) return false;
        state_->emitted.emplace_back(event, payload);
        return true;
    }
    // A later value for the same key replaces the earlier one.
    void SetQueryParam(const std::string& key, const std::string& value) override {
        state_->query[key] = value;
    }
    // Only notes the call; `open` keeps the value the test gave it.
    void Close() override { state_->closed = true; }

private:
    std::shared_ptr<State> state_;
};

class LogClientTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<FakeConnection::State> connection;
    testsupport::LogCapture log{engine::LogLevel::Info};  // every level, from any thread

    LogClientTest() {
        engine::Log::SetConsoleEnabled(false);
        dir = std::filesystem::temp_directory_path() /
              ("logclient-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        NewEngine();
    }
    // The engine closes the log client's connection as it goes.
    void TearDown() override { engine.reset(); }
    ~LogClientTest() override {
        engine::Log::SetConsoleEnabled(true);
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    /// A new run of the game over the same data folder: the stored preferences and files stay, nothing
    /// else does.
    void Relaunch() {
        if (engine) engine::Preferences::Shared().Save();
        engine.reset();
        NewEngine();
    }
    void NewEngine() {
        engine = std::make_unique<engine::Engine>();
        engine::Application::Configure({.dataPath = dir});
        engine::Preferences::Shared().Open(dir / "preferences.json");
    }

    /// NetManager on a fresh recording connection, socket still closed.
    void StartFake() {
        // A new state each time, so nothing recorded on an earlier connection is mixed in.
        connection = std::make_shared<FakeConnection::State>();
        game::NetManager::Instance().Start(std::make_unique<FakeConnection>(connection),
                                           "ws://fake/publish/");
    }
    // Needs StartFake() first. The socket is marked open before NetManager hears of it, because
    // anything sent in answer would be refused while it is closed.
    void Connect() {
        connection->open = true;
        game::NetManager::Instance().OnServerConnect("/");
    }
    void ServerSays(const std::string& event, const json& payload) {
        game::NetManager::Instance().OnServerEvent(event, payload);
    }
    // Plays the server's answer that opens the session, with status 0 and the given account code.
    void OpenSession(int code = 1000) { ServerSays("sc_init_session", {{"code", code}, {"status", 0}}); }
    /// A device id is stored, a socket connected and the session opened.
    void GoOnline() {
        game::AccountManager::Instance().SetDeviceId("device-1");
        StartFake();
        Connect();
        OpenSession();
        ASSERT_TRUE(game::NetManager::Instance().IsOnline());
    }

    // Copies the payloads of one event in the order they were sent; `connection` must exist, so
    // StartFake() or GoOnline() comes first.
    std::vector<json> Sent(const std::string& event) const {
        std::vector<json> out;
        for (const auto& [name, payload] : connection->emitted)
            if (name == event) out.push_back(payload);
        return out;
    }
    std::vector<std::string> SentNames() const {
        std::vector<std::string> out;
        for (const auto& [name, payload] : connection->emitted)
            out.push_back(name);
        return out;
    }

    // Each frame is 1/60 s, so 60 of them make one second whatever the machine's speed.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->Step(kFrame);
    }
};

}  // namespace logservertest
