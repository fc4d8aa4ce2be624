/*
 * Plays the part of a push service whose outcomes are set by its user. The three request methods
 * go through Start, which logs the call and picks its result; Finish then applies it at once,
 * after the simulated delay, or when a held call is released. Tokens and messages take a separate
 * path from the Inject methods to the handlers, and are stored for a handler that comes later. One
 * mutex guards the shared state, and callbacks run after it is released, so they may call back
 * into the service.
 */
#include "adapters/SimulatedPushService.h"

#include <utility>

namespace game {

PushTaskResult SimulatedPushService::Failure(std::string text, std::optional<int> messagingErrorCode) {
    return {.status = PushTaskResult::Status::Faulted,
            .completed = false,
            .errors = {{messagingErrorCode, std::move(text)}}};
}

PushTaskResult SimulatedPushService::Canceled() {
    return {.status = PushTaskResult::Status::Canceled, .completed = false, .errors = {}};
}

// Start copies the result when a call is made, so a change here doesn't touch calls already held
// or waiting for their delay.
void SimulatedPushService::SetTopicResult(const std::string& topic, PushTaskResult result) {
    std::lock_guard lock(mutex_);
    topicResults_[topic] = std::move(result);
}

void SimulatedPushService::ClearTopicResult(const std::string& topic) {
    std::lock_guard lock(mutex_);
    topicResults_.erase(topic);
}

void SimulatedPushService::SetDefaultResult(PushTaskResult result) {
    std::lock_guard lock(mutex_);
    defaultResult_ = std::move(result);
}

void SimulatedPushService::SetPermissionResult(PushTaskResult result) {
    std::lock_guard lock(mutex_);
    permissionResult_ = std::move(result);
}

// Turning this off affects new calls only; those already held still wait for CompleteNext or
// CompleteAll.
void SimulatedPushService::SetHoldCompletions(bool hold) {
    std::lock_guard lock(mutex_);
    hold_ = hold;
}

bool SimulatedPushService::CompleteNext() {
    Held next;
    {
        std::lock_guard lock(mutex_);
        if (held_.empty()) return false;
        next = std::move(held_.front());
        held_.pop_front();
    }
    // Must run outside the block above: Finish locks the same mutex, which isn't recursive, and
    // would deadlock.
    Finish(std::move(next));
    return true;
}

void SimulatedPushService::CompleteAll() {
    // Asks again after each completion, so calls that a callback makes while holding is on are
    // released as well.
    while (CompleteNext()) {
    }
}

size_t SimulatedPushService::HeldCount() const {
    std::lock_guard lock(mutex_);
    return held_.size();
}

void SimulatedPushService::InjectToken(const std::string& token) {
    TokenHandler handler;
    {
        std::lock_guard lock(mutex_);
        // Kept even when a handler is there to hear it, and replaced by the next token: only the
        // latest one is remembered.
        token_ = token;
        handler = tokenHandler_;
    }
    if (handler) handler(token);
}

void SimulatedPushService::InjectMessage(const PushMessage& message) {
    MessageHandler handler;
    {
        std::lock_guard lock(mutex_);
        handler = messageHandler_;
        // Tested and queued under one lock, so a handler set from another thread either gets this
        // message directly or finds it in the queue.
        if (!handler) {
            // A full queue gives up its oldest message: the 101st pushes out the first and the
            // size stays at 100.
            if (queuedMessages_.size() >= kMaxQueuedMessages) queuedMessages_.pop_front();
            queuedMessages_.push_back(message);
            return;
        }
    }
    handler(message);
}

std::set<std::string> SimulatedPushService::Topics() const {
    std::lock_guard lock(mutex_);
    return topics_;
}

std::vector<SimulatedPushService::Call> SimulatedPushService::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void SimulatedPushService::ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

void SimulatedPushService::SetTokenReceivedHandler(TokenHandler handler) {
    std::optional<std::string> token;
    {
        std::lock_guard lock(mutex_);
        tokenHandler_ = handler;
        token = token_;
    }
    // The token isn't used up by this, so a handler set later is told it again, unlike queued
    // messages, which are delivered once.
    if (handler && token) handler(*token);
}

void SimulatedPushService::SetMessageReceivedHandler(MessageHandler handler) {
    std::deque<PushMessage> queued;
    {
        std::lock_guard lock(mutex_);
        messageHandler_ = handler;
        // Taken only for a real handler; setting an empty one leaves the queue as it is. The
        // messages are then delivered in the order they came.
        if (handler) queued.swap(queuedMessages_);
    }
    for (const PushMessage& message : queued)
        handler(message);
}

void SimulatedPushService::RequestPermissionAsync(TaskCallback done) {
    Start({Call::Kind::Permission, {}}, std::move(done));
}

void SimulatedPushService::SubscribeAsync(const std::string& topic, TaskCallback done) {
    Start({Call::Kind::Subscribe, topic}, std::move(done));
}

void SimulatedPushService::UnsubscribeAsync(const std::string& topic, TaskCallback done) {
    Start({Call::Kind::Unsubscribe, topic}, std::move(done));
}

void SimulatedPushService::Start(Call call, TaskCallback done) {
    Held work;
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(call);
        PushTaskResult result = defaultResult_;
        // Permission has a result of its own and ignores the default; a topic's own result goes
        // before the default.
        if (call.kind == Call::Kind::Permission) {
            result = permissionResult_;
        } else if (auto it = topicResults_.find(call.topic); it != topicResults_.end()) {
            result = it->second;
        }
        work = {std::move(call), std::move(result), std::move(done)};
        // A held call skips the simulated delay: it ends as soon as it is released.
        if (hold_) {
            held_.push_back(std::move(work));
            return;
        }
    }
    if (simulation_)
        simulation_->After(kAnswerSeconds,
                           [this, work = std::move(work)]() mutable { Finish(std::move(work)); });
    else
        Finish(std::move(work));
}

void SimulatedPushService::Finish(Held held) {
    // Both parts must agree: a task that ran to its end but didn't complete leaves the topics
    // unchanged.
    const bool ok = held.result.status == PushTaskResult::Status::RanToCompletion && held.result.completed;
    if (ok) {
        std::lock_guard lock(mutex_);
        if (held.call.kind == Call::Kind::Subscribe) topics_.insert(held.call.topic);
        if (held.call.kind == Call::Kind::Unsubscribe) topics_.erase(held.call.topic);
    }
    // Called after the topics have changed, so a callback that reads Topics() sees its own
    // subscription.
    if (held.done) held.done(held.result);
}

}  // namespace game
