// Push topics by language and time zone across launches, single-topic calls with their completion texts,
// and the token and message handlers.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "adapters/SimulatedPushService.h"
#include "engine/EngineFixture.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/services/ServicesHolder.h"
#include "game/services/notifications/Notification.h"

using namespace game;
using std::chrono::minutes;
using Call = SimulatedPushService::Call;
using Kind = SimulatedPushService::Call::Kind;

namespace {

// Plays launches of the game against a simulated push service and checks which topics are
// requested, what is stored and what is logged. Initialize compares the current language and zone
// with the pair kept in Preferences: a changed pair is unsubscribed first, then the new one is
// subscribed, and it is stored only once the service has confirmed. Answers and messages are
// queued until the main thread drains them, so tests call Frames before looking at results. The
// service object outlives a relaunch, while the engine is replaced.
class NotificationTest : public enginetest::EngineTest {
protected:
    SimulatedPushService push;
    enginetest::LogCapture log{engine::LogLevel::Info};

    NotificationTest() {
        // Silences only the console; the log capture still receives the lines the tests count.
        engine::Log::SetConsoleEnabled(false);
        ServicesHolder::AddToScene({.push = &push});
    }
    ~NotificationTest() override { engine::Log::SetConsoleEnabled(true); }
    static engine::Preferences& Prefs() { return engine::Preferences::Shared(); }
    /// A later launch of the game: a new run with the same stored preferences.
    void Relaunch() {
        // Has to be a copy, since Prefs() returns a reference and the engine is about to be
        // replaced.
        const engine::Preferences stored = Prefs();
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        Prefs() = stored;
        ServicesHolder::AddToScene({.push = &push});
        // Forgets the earlier launch's requests, so call lists and counts after a relaunch cover
        // the new launch alone.
        push.ClearCalls();
    }
    // Plants the pair an earlier launch would have left behind. Call it before Initialize, which
    // reads the pair to decide whether topics must change.
    void Store(const std::string& code, int32_t hours) {
        Prefs().SetString(Notification::kLanguageCodeKey, code);
        Prefs().SetInt(Notification::kTimeZoneHoursKey, hours);
    }
    // Leaves out the permission request that Initialize also sends, so tests can compare the topic
    // requests as an exact ordered list.
    std::vector<Call> TopicCalls() const {
        std::vector<Call> calls;
        for (const Call& c : push.Calls())
            if (c.kind != Kind::Permission) calls.push_back(c);
        return calls;
    }
};

// The language and the offset are the input; code, hours and zoneTopic are what they should turn
// into.
struct FirstLaunchCase {
    const char* language;
    int offsetMinutes;
    const char* code;
    int32_t hours;
    const char* zoneTopic;
};

TEST_F(NotificationTest, FirstLaunchSubscribesTheLanguageAndZoneTopicsAndStoresThem) {
    // An unknown language falls back to en. Half hours are dropped, so 330 minutes give all-id5,
    // and a negative zone brings its own minus sign, as in all-pt-3.
    const FirstLaunchCase cases[] = {
        {"Vietnamese", 7 * 60, "vi", 7, "all-vi7"},
        {"English", -5 * 60, "en", -5, "all-en-5"},
        {"Klingon", 0, "en", 0, "all-en0"},
        {"Indonesian", 5 * 60 + 30, "id", 5, "all-id5"},
        {"Portuguese", -(3 * 60 + 30), "pt", -3, "all-pt-3"},
        {"ChineseSimplified", 8 * 60, "zh", 8, "all-zh8"},
    };
    for (const FirstLaunchCase& c : cases) {
        // The wipe must come before Relaunch, which carries the preferences over; otherwise the
        // previous case's pair would still be stored and its topics unsubscribed first.
        Prefs().DeleteAll();
        Relaunch();
        Notification::Initialize(c.language, minutes{c.offsetMinutes});
        EXPECT_EQ(Notification::LanguageCode(), c.code) << c.language;
        EXPECT_EQ(Notification::TimeZoneHours(), c.hours) << c.language;
        // One frame is enough here because the service is not holding its completions back.
        Frames(1);
        EXPECT_EQ(TopicCalls(), (std::vector<Call>{{Kind::Subscribe, std::string("all-") + c.code},
                                                   {Kind::Subscribe, c.zoneTopic}}))
            << c.language;
        EXPECT_EQ(Notification::SubscribedLanguageCode(), c.code) << c.language;
        EXPECT_EQ(Notification::SubscribedTimeZoneHours(), c.hours) << c.language;
    }
}

TEST_F(NotificationTest, InitializeRunsOnceWritesItsLineAndAsksForPermission) {
    // The stored pair equals the one computed below, so there is nothing to unsubscribe.
    Store("vi", 7);
    Notification::Initialize("Vietnamese", minutes{7 * 60});
    // Ignored as a repeat: the language stays vi and the line counted below is written once.
    Notification::Initialize("French", minutes{60});
    Frames(1);
    EXPECT_TRUE(Notification::IsInitialized());
    EXPECT_EQ(Notification::LanguageCode(), "vi");
    EXPECT_EQ(log.Count("Initialize Notification: languageCode = vi, timeZoneHours = 7, "
                        "SubscribedLanguageCode = vi, SubscribedTimeZoneHours = 7"),
              1);
    EXPECT_EQ(push.Calls().front(), (Call{Kind::Permission, ""}));
    EXPECT_EQ(log.Count("Request IOS permission is completed"), 1);
    EXPECT_EQ(TopicCalls(), (std::vector<Call>{{Kind::Subscribe, "all-vi"}, {Kind::Subscribe, "all-vi7"}}))
        << "an unchanged launch subscribes the same two topics again";
}

TEST_F(NotificationTest, TheDeviceLanguageIsUsedWhenTheLanguageIsUnknown) {
    engine::Application::Config german;
    german.systemLanguage = "German";
    engine::Application::Configure(german);
    Notification::Initialize(Notification::kUnknownLanguage, minutes{60});
    EXPECT_EQ(Notification::LanguageCode(), "de");
    // The configuration is set through a static call, so the default is put back for whatever runs
    // next.
    engine::Application::Configure(engine::Application::Config{});
}

TEST_F(NotificationTest, AZoneChangeUnsubscribesTheOldTopicsAndOnlyAfterBothSubscribesTheNew) {
    Store("vi", 7);
    // Completions now wait in the order of the requests until the test releases them, which makes
    // each intermediate state visible.
    push.SetHoldCompletions(true);
    Notification::Initialize("Vietnamese", minutes{8 * 60});
    // The language topic is dropped as well, although all-vi is wanted before and after: the two
    // topics are always moved as a pair.
    EXPECT_EQ(TopicCalls(),
              (std::vector<Call>{{Kind::Unsubscribe, "all-vi"}, {Kind::Unsubscribe, "all-vi7"}}));
    push.CompleteNext();  // the permission request
    push.CompleteNext();  // the first unsubscription
    Frames(2);
    EXPECT_EQ(TopicCalls().size(), 2u) << "one unsubscription is not enough";
    // The second unsubscription completes; the next frame handles it and sends both subscriptions,
    // whose answers are held in turn.
    push.CompleteNext();
    Frames(1);
    EXPECT_EQ(log.Count("Unsubscribe Ok"), 1);
    EXPECT_EQ(TopicCalls(), (std::vector<Call>{{Kind::Unsubscribe, "all-vi"},
                                               {Kind::Unsubscribe, "all-vi7"},
                                               {Kind::Subscribe, "all-vi"},
                                               {Kind::Subscribe, "all-vi8"}}));
    EXPECT_EQ(Notification::SubscribedTimeZoneHours(), 7) << "nothing is stored before the service answered";
    // Releases the two subscriptions, after which the new pair may be stored.
    push.CompleteAll();
    Frames(1);
    EXPECT_EQ(Notification::SubscribedLanguageCode(), "vi");
    EXPECT_EQ(Notification::SubscribedTimeZoneHours(), 8);
}

TEST_F(NotificationTest, ALanguageChangeMovesBothTopics) {
    // Only the language differs, yet the zone topic changes too, because its name contains the
    // language code: all-en7 becomes all-vi7.
    Store("en", 7);
    Notification::Initialize("Vietnamese", minutes{7 * 60});
    Frames(3);
    EXPECT_EQ(TopicCalls(), (std::vector<Call>{{Kind::Unsubscribe, "all-en"},
                                               {Kind::Unsubscribe, "all-en7"},
                                               {Kind::Subscribe, "all-vi"},
                                               {Kind::Subscribe, "all-vi7"}}));
    // The service's own set shows the net result, with no old topic left over.
    EXPECT_EQ(push.Topics(), (std::set<std::string>{"all-vi", "all-vi7"}));
    EXPECT_EQ(Notification::SubscribedLanguageCode(), "vi");
}

TEST_F(NotificationTest, AFailedUnsubscriptionKeepsTheOldTopicsStoredAndTheNextLaunchTriesAgain) {
    Store("vi", 7);
    // Only the zone topic fails; the language topic's unsubscription succeeds. One failure of the
    // two is enough to hold back the new subscriptions.
    push.SetTopicResult("all-vi7", SimulatedPushService::Failure("topic busy", 4));
    Notification::Initialize("Vietnamese", minutes{8 * 60});
    Frames(3);
    EXPECT_EQ(TopicCalls().size(), 2u) << "no new subscription in this launch";
    // Keeping the old hours is what makes the next launch see a difference and try again.
    EXPECT_EQ(Notification::SubscribedTimeZoneHours(), 7);
    EXPECT_EQ(log.Count("UnsubscribeAsync encounted an error\nError.4: topic busy"), 1);

    push.ClearTopicResult("all-vi7");
    Relaunch();
    Notification::Initialize("Vietnamese", minutes{8 * 60});
    Frames(3);
    // Counted from the relaunch: two unsubscriptions for the old zone and two subscriptions for
    // the new one.
    EXPECT_EQ(TopicCalls().size(), 4u);
    EXPECT_EQ(Notification::SubscribedTimeZoneHours(), 8);
}

TEST_F(NotificationTest, AFailedSubscriptionIsNotStoredAsDone) {
    push.SetTopicResult("all-vi7", SimulatedPushService::Failure("quota exceeded"));
    Notification::Initialize("Vietnamese", minutes{7 * 60});
    Frames(3);
    // The language topic did succeed, but neither value is stored unless both subscriptions do.
    EXPECT_EQ(Notification::SubscribedLanguageCode(), "");
    EXPECT_EQ(Notification::SubscribedTimeZoneHours(), Notification::kNoTimeZoneHours);

    push.ClearTopicResult("all-vi7");
    Relaunch();
    Notification::Initialize("Vietnamese", minutes{7 * 60});
    Frames(3);
    // No unsubscription comes first, since the failed launch stored no pair to leave.
    EXPECT_EQ(TopicCalls(), (std::vector<Call>{{Kind::Subscribe, "all-vi"}, {Kind::Subscribe, "all-vi7"}}));
    EXPECT_EQ(Notification::SubscribedTimeZoneHours(), 7);
}

// An answer from the service, with the flag and text the caller's callback should receive for it.
struct CompletionCase {
    PushTaskResult result;
    bool complete;
    const char* error;
};

TEST_F(NotificationTest, SingleTopicCallsReportTheirOutcomeOnTheMainThreadWithADebugLine) {
    // A failure with a code gets an Error.3 prefix, one without shows its message alone. The last
    // case ran to its end without completing, which is reported as not complete but with no text.
    const CompletionCase cases[] = {
        {PushTaskResult{}, true, ""},
        {SimulatedPushService::Failure("quota exceeded", 3), false,
         "SubscribeAsync encounted an error\nError.3: quota exceeded"},
        {SimulatedPushService::Failure("no network"), false, "SubscribeAsync encounted an error\nno network"},
        {SimulatedPushService::Canceled(), false, "SubscribeAsync canceled"},
        {PushTaskResult{.status = PushTaskResult::Status::RanToCompletion, .completed = false, .errors = {}},
         false, ""},
    };
    for (const CompletionCase& c : cases) {
        push.SetTopicResult("news", c.result);
        // Each round counts log lines from zero, so an earlier case cannot satisfy a later check.
        log.Clear();
        std::vector<std::pair<bool, std::string>> seen;
        Notification::SubscribeAsync(
            "news", [&](bool complete, const std::string& error) { seen.emplace_back(complete, error); });
        EXPECT_TRUE(seen.empty()) << "completions wait for the main thread's drain";
        Frames(1);
        ASSERT_EQ(seen.size(), 1u) << c.error;
        EXPECT_EQ(seen[0], (std::pair<bool, std::string>{c.complete, c.error}));
        EXPECT_EQ(log.Count("Subscribe news is completed"), c.complete ? 1 : 0) << c.error;
        // The case without an error text is skipped, as there is no line to look for.
        if (!c.complete && *c.error) {
            EXPECT_EQ(log.Count(c.error), 1);
        }
    }
    push.SetTopicResult("news", SimulatedPushService::Canceled());
    std::string error;
    Notification::UnsubscribeAsync("news", [&](bool, const std::string& e) { error = e; });
    Frames(1);
    EXPECT_EQ(error, "UnsubscribeAsync canceled");
}

// A service whose calls throw instead of completing.
class ThrowingPushService : public SimulatedPushService {
public:
    // Throws before any callback is taken on, so the caller has to turn the exception into a
    // failed completion itself.
    void SubscribeAsync(const std::string&, TaskCallback) override {
        throw std::runtime_error("not connected");
    }
};

TEST_F(NotificationTest, AServiceThatThrowsOrIsMissingIsReportedAsAFailure) {
    ThrowingPushService throwing;
    ServicesHolder::AddToScene({.push = &throwing});
    // Starts as true, so the expected false can only have come from the callback.
    std::pair<bool, std::string> seen{true, ""};
    Notification::SubscribeAsync("news", [&](bool c, const std::string& e) { seen = {c, e}; });
    Frames(1);
    EXPECT_EQ(seen,
              (std::pair<bool, std::string>{false, "SubscribeAsync encounted an error\nnot connected"}));

    // Replaces the services with a set that has no push service; Initialize must cope with that
    // and store nothing.
    ServicesHolder::AddToScene({});
    Notification::Initialize("English", minutes{0});
    Notification::UnsubscribeAsync("news", [&](bool c, const std::string& e) { seen = {c, e}; });
    Frames(1);
    EXPECT_FALSE(seen.first);
    // seen still holds the result of the first half, so this new text is the proof that the second
    // callback ran.
    EXPECT_EQ(seen.second, "UnsubscribeAsync failed: no push service");
    EXPECT_EQ(Notification::SubscribedLanguageCode(), "");
}

TEST_F(NotificationTest, TokenAndMessagesReachTheirHandlersOnTheMainThread) {
    std::vector<std::string> tokens;
    std::vector<std::string> messages;
    Notification::OnTokenReceived() = [&](const std::string& token) { tokens.push_back(token); };
    Notification::OnMessageReceived() = [&](const PushMessage& m) { messages.push_back(m.messageId); };
    // Injected before Initialize, this message is kept and then delivered ahead of m-1.
    push.InjectMessage({"early", std::nullopt, {}});  // before anyone listens
    Notification::Initialize("English", minutes{0});
    const std::string token = "fcm-token-0123456789abcdef";
    push.InjectToken(token);
    push.InjectMessage(
        {"m-1", PushNotificationPart{"Daily gift", "Come back!", "OPEN_HOME"}, {{"k", "v"}, {"a", "b"}}});
    // The token has been injected, but its handler waits for the frame.
    EXPECT_TRUE(tokens.empty());
    Frames(1);
    EXPECT_EQ(tokens, std::vector<std::string>{token});
    EXPECT_EQ(Notification::Token(), token);
    EXPECT_EQ(messages, (std::vector<std::string>{"early", "m-1"}));
    // The data pairs keep their given order, each followed by a comma and a space. A message
    // without a notification part, like early, has no title or body in its line.
    EXPECT_EQ(log.Count("New message: id=m-1, title=Daily gift, body=Come back!\ndata: k=v, a=b, "), 1);
    EXPECT_EQ(log.Count("New message: id=early, "), 1);
    // Only the first six characters of the token are written.
    EXPECT_EQ(log.Count("TokenReceived = fcm-to"), 1);
    EXPECT_EQ(log.Count(token), 0) << "the push token is never logged in full";

    // Turning debug off silences the log line alone; the handler still gets the message.
    Notification::IsDebug() = false;
    push.InjectMessage({"quiet", std::nullopt, {}});
    Frames(1);
    EXPECT_EQ(log.Count("New message: id=quiet"), 0);
    EXPECT_EQ(messages.back(), "quiet");
}

TEST_F(NotificationTest, CompletionsOfAnEarlierRunAreDropped) {
    push.SetHoldCompletions(true);
    bool called = false;
    Notification::SubscribeAsync("news", [&](bool, const std::string&) { called = true; });
    // The engine is replaced while the request is still unanswered, so its completion arrives in a
    // run that did not ask for it.
    Relaunch();
    push.CompleteAll();
    Frames(1);
    EXPECT_FALSE(called);
}

// Rounding is toward zero, not down: -210 minutes are -3.5 hours and give -3 rather than -4, and
// both 59 and -59 give 0.
TEST(NotificationTopicNamesTest, HoursAreTruncatedTowardZeroAndKeepTheirSign) {
    const std::pair<int, int32_t> cases[] = {{330, 5}, {-210, -3}, {-300, -5}, {59, 0}, {-59, 0}, {840, 14}};
    for (const auto& [offset, hours] : cases)
        EXPECT_EQ(Notification::HoursOf(minutes{offset}), hours) << offset;
    EXPECT_EQ(Notification::ZoneTopic("en", -5), "all-en-5");
    EXPECT_EQ(Notification::ZoneTopic("vi", 7), "all-vi7");
}

}  // namespace
