// Push service of the desktop build: keeps the subscribed topics, and lets tests (and tools) hand it a
// token or messages and choose how each call ends.
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "adapters/ServiceSimulation.h"
#include "game/services/notifications/IPushService.h"

namespace game {

/// Any thread. Completions are called on the thread that asked, or on the thread that releases held ones;
/// with a service simulation, on the main thread kAnswerSeconds of game time after the call.
class SimulatedPushService : public IPushService {
public:
    /// Seconds of game time a simulated call takes.
    static constexpr float kAnswerSeconds = 0.2f;

    /// `simulation` (may be null) must outlive this object; calls then come from the main thread only.
    explicit SimulatedPushService(ServiceSimulation* simulation = nullptr) : simulation_(simulation) {}

    struct Call {
        enum class Kind { Subscribe, Unsubscribe, Permission };
        Kind kind;
        std::string topic;  ///< empty for Permission
        bool operator==(const Call&) const = default;
    };

    /// Messages injected before anyone listens are kept, at most this many, for the first listener.
    static constexpr size_t kMaxQueuedMessages = 100;

    /// A faulted task with the messaging service's error code (when given) and a text.
    static PushTaskResult Failure(std::string text, std::optional<int> messagingErrorCode = std::nullopt);
    static PushTaskResult Canceled();

    /// The outcome of every later call on `topic` (subscribe and unsubscribe alike) until cleared.
    void SetTopicResult(const std::string& topic, PushTaskResult result);
    void ClearTopicResult(const std::string& topic);
    /// The outcome of calls on topics without their own (default: success).
    void SetDefaultResult(PushTaskResult result);
    void SetPermissionResult(PushTaskResult result);
    /// While held, completions wait for CompleteNext/CompleteAll (to see what happens in between).
    void SetHoldCompletions(bool hold);
    /// Releases the oldest held completion; false when none was held.
    bool CompleteNext();
    void CompleteAll();
    size_t HeldCount() const;

    /// A new token from the service: told to the listener now, or to the first one that comes.
    void InjectToken(const std::string& token);
    void InjectMessage(const PushMessage& message);

    /// Topics the device is subscribed to now (after successful completions).
    std::set<std::string> Topics() const;
    /// Every call in the order it was made.
    std::vector<Call> Calls() const;
    void ClearCalls();

    void SetTokenReceivedHandler(TokenHandler handler) override;
    void SetMessageReceivedHandler(MessageHandler handler) override;
    void RequestPermissionAsync(TaskCallback done) override;
    void SubscribeAsync(const std::string& topic, TaskCallback done) override;
    void UnsubscribeAsync(const std::string& topic, TaskCallback done) override;

private:
    struct Held {
        Call call;
        PushTaskResult result;
        TaskCallback done;
    };
    void Start(Call call, TaskCallback done);
    // Applies the outcome to the topic set and calls `done`, outside the lock.
    void Finish(Held held);

    ServiceSimulation* simulation_;
    mutable std::mutex mutex_;
    std::map<std::string, PushTaskResult> topicResults_;
    PushTaskResult defaultResult_;
    PushTaskResult permissionResult_;
    bool hold_ = false;
    std::deque<Held> held_;
    std::set<std::string> topics_;
    std::vector<Call> calls_;
    std::optional<std::string> token_;
    std::deque<PushMessage> queuedMessages_;
    TokenHandler tokenHandler_;
    MessageHandler messageHandler_;
};

}  // namespace game
