// The start-up of the outside services: the dependency check, then the push token and push messages
// reaching the log server.
#include <chrono>
#include <thread>

#include "adapters/SimulatedPushService.h"
#include "adapters/SimulatedServiceDependencies.h"
#include "engine/core/GameObject.h"
#include "game/services/analytics/AnalyticHelper.h"
#include "game/services/analytics/ServicesInitializer.h"
#include "logserver/LogClientFixture.h"

namespace logservertest {
namespace {

using game::DependencyStatus;
using game::ServicesInitializer;

class PropertyRecorder : public game::IAnalyticsService {
public:
    // A property set twice keeps its last value.
    std::map<std::string, std::string> properties;
    void LogEvent(const std::string&, const std::vector<game::AnalyticsParameter>&) override {}
    void SetUserProperty(const std::string& name, const std::string& value) override {
        properties[name] = value;
    }
    void GetAppInstanceId(std::function<void(std::optional<std::string>)> done) override {
        // Answers inside the call itself, with no thread or frame in between.
        done("instance-1");
    }
};

// Without clickAction the message has no notification part at all. An empty string gives a part
// with an empty action, which is a different input for the handler.
game::PushMessage Message(const std::string& id, std::optional<std::string> clickAction = std::nullopt) {
    game::PushMessage message;
    message.messageId = id;
    if (clickAction) message.notification = game::PushNotificationPart{"title", "body", *clickAction};
    return message;
}

class ServicesInitializerTest : public LogClientTest {
protected:
    // The services are handed over by address, so they have to live until the scene is gone.
    game::SimulatedPushService push;
    PropertyRecorder analytics;
    std::unique_ptr<game::SimulatedServiceDependencies> dependencies;

    void TearDown() override {
        // The base tear-down goes first, while the services registered by address still exist.
        LogClientTest::TearDown();
        dependencies.reset();  // joins its answering threads
    }

    ServicesInitializer* Create(DependencyStatus status) {
        // A new call replaces the earlier check, so an initializer still using that one has to be
        // destroyed before.
        dependencies = std::make_unique<game::SimulatedServiceDependencies>(status);
        // Registered before the component is added, so the services are there when it starts. The
        // check is still unanswered on return.
        game::ServicesHolder::AddToScene(
            {.analytics = &analytics, .dependencies = dependencies.get(), .push = &push});
        return engine::GameObject::Create("ServicesInitializer")->AddComponent<ServicesInitializer>();
    }
    // The check answers from its own thread: step frames until its answer was handled.
    bool FramesUntil(const std::function<bool()>& done) {
        // A limit in real time, since the answer comes from a real thread. Running out returns
        // false, so the test fails instead of hanging.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
            // Gives the answering thread time to run between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

TEST_F(ServicesInitializerTest, AvailableServicesStartAnalyticsAndThePushHandlers) {
    ServicesInitializer* initializer = Create(DependencyStatus::Available);
    // No frame has run since Create, so the component still holds its initial value.
    EXPECT_EQ(initializer->dependencyStatus, DependencyStatus::UnavailableOther) << "until the check answers";
    ASSERT_TRUE(FramesUntil([&] { return initializer->dependencyStatus == DependencyStatus::Available; }));
    // Analytics may finish loading some frames after the status is set, so this waits again.
    EXPECT_TRUE(FramesUntil([] { return game::AnalyticHelper::isLoaded(); }));
    EXPECT_TRUE(game::Notification::IsInitialized());
    EXPECT_TRUE(game::Notification::OnTokenReceived());
    EXPECT_TRUE(game::Notification::OnMessageReceived());
}

TEST_F(ServicesInitializerTest, AnyOtherStatusIsLoggedAndStartsNothing) {
    for (DependencyStatus status :
         {DependencyStatus::UnavailableMissing, DependencyStatus::UnavailableUpdating,
          DependencyStatus::UnavailableOther}) {
        SCOPED_TRACE(game::ToString(status));
        const int before = log.CountAt(engine::LogLevel::Error, game::ToString(status));
        ServicesInitializer* initializer = Create(status);
        // Waits for the log line and not for the status, because UnavailableOther is also the
        // initial value and would look like an answer at once.
        ASSERT_TRUE(FramesUntil(
            [&] { return log.CountAt(engine::LogLevel::Error, game::ToString(status)) > before; }));
        EXPECT_EQ(initializer->dependencyStatus, status);
        EXPECT_FALSE(game::AnalyticHelper::isLoaded());
        EXPECT_FALSE(game::Notification::IsInitialized());
        EXPECT_FALSE(game::Notification::OnTokenReceived());
        // Removes the initializer and runs a frame before the next Create replaces the check it
        // used.
        engine::GameObject::Destroy(&initializer->gameObject());
        Frames(1);
    }
}

// The token arrives before the session and has to be held. 30 frames offline leave it unstored;
// going online stores it and passes the account code to analytics as text.
TEST_F(ServicesInitializerTest, ThePushTokenIsStoredOnlyOnceTheSessionIsOnline) {
    ServicesInitializer* initializer = Create(DependencyStatus::Available);
    ASSERT_TRUE(FramesUntil([&] { return initializer->dependencyStatus == DependencyStatus::Available; }));
    push.InjectToken("push-token-1");
    Frames(30);
    EXPECT_EQ(game::AccountManager::Instance().FcmToken(), std::nullopt);
    EXPECT_FALSE(analytics.properties.contains("code"));

    GoOnline();  // account code 1000
    Frames(2);
    EXPECT_EQ(game::AccountManager::Instance().FcmToken(), "push-token-1");
    EXPECT_EQ(analytics.properties["code"], "1000");
}

TEST_F(ServicesInitializerTest, PushMessagesAreLoggedOnlyWhileOnline) {
    ServicesInitializer* initializer = Create(DependencyStatus::Available);
    ASSERT_TRUE(FramesUntil([&] { return initializer->dependencyStatus == DependencyStatus::Available; }));
    game::AccountManager::Instance().SetDeviceId("device-1");
    // Started but not connected, so the next message finds the client offline.
    StartFake();
    push.InjectMessage(Message("offline"));
    Frames(2);
    EXPECT_TRUE(Sent("cs_fcm_received_log").empty());
    // The handler has to check the state itself, because an attempt to send would have logged this
    // warning.
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning, "Not online"), 0) << "not even tried";

    Connect();
    OpenSession();
    // No notification, an empty action and a real action: the first two are both reported as
    // "None".
    push.InjectMessage(Message("plain"));
    push.InjectMessage(Message("no-action", ""));
    push.InjectMessage(Message("shop", "OPEN_SHOP"));
    Frames(2);
    // 660 frames are 11 s at 60 frames a second, one second past the limit, so the next message is
    // the first to report a running game.
    Frames(11 * 60);  // the game counts as running 10 s after the topics started
    push.InjectMessage(Message("later"));
    Frames(2);
    const auto logs = Sent("cs_fcm_received_log");
    // Four and not five: the message received offline is not sent later.
    ASSERT_EQ(logs.size(), 4u);
    EXPECT_EQ(logs[0]["messageId"], "plain");
    EXPECT_EQ(logs[0]["buttonClicked"], "None");
    EXPECT_EQ(logs[1]["buttonClicked"], "None");
    EXPECT_EQ(logs[2]["buttonClicked"], "OPEN_SHOP");
    EXPECT_EQ(logs[2]["gameRunning"], false);
    EXPECT_EQ(logs[3]["gameRunning"], true);
}

}  // namespace
}  // namespace logservertest
