// The push-messaging service as the game sees it; the adapters implement it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

/// The visible part of a push message, when it has one.
struct PushNotificationPart {
    std::string title;
    std::string body;
    /// Empty when the message names no click action.
    std::string clickAction;
};

struct PushMessage {
    std::string messageId;
    std::optional<PushNotificationPart> notification;
    /// Data pairs in the order the service delivered them.
    std::vector<std::pair<std::string, std::string>> data;
};

/// One error inside a failed service task.
struct PushError {
    /// The messaging service's own error code, when the error comes from that service.
    std::optional<int> messagingErrorCode;
    std::string message;
};

/// How an asynchronous service call ended.
struct PushTaskResult {
    enum class Status { RanToCompletion, Canceled, Faulted };
    Status status = Status::RanToCompletion;
    /// The task's completed flag (meaningful for RanToCompletion).
    bool completed = true;
    /// For Faulted: what went wrong, one entry per contained error.
    std::vector<PushError> errors;
};

class IPushService {
public:
    using TaskCallback = std::function<void(const PushTaskResult&)>;
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;

    virtual ~IPushService() = default;
    /// Handlers may be called on any thread; an empty handler unsubscribes.
    virtual void SetTokenReceivedHandler(TokenHandler handler) = 0;
    virtual void SetMessageReceivedHandler(MessageHandler handler) = 0;
    /// Asks the user for permission to show notifications. `done` may run on any thread.
    virtual void RequestPermissionAsync(TaskCallback done) = 0;
    /// `done` may run on any thread.
    virtual void SubscribeAsync(const std::string& topic, TaskCallback done) = 0;
    virtual void UnsubscribeAsync(const std::string& topic, TaskCallback done) = 0;
};

}  // namespace game
