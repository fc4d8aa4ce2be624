// The one way the game reports analytics events: converts the parameters, queues at most 50 events
// while the service fails, and in admin mode only writes a debug line.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/FastSingleton.h"
#include "game/services/analytics/EventParams.h"
#include "game/services/analytics/IAnalyticsService.h"

namespace game {

class AnalyticHelper : public FastSingleton<AnalyticHelper> {
public:
    static constexpr size_t kMaxPending = 50;

    /// Never fails outward: errors are logged and the pending events go out with the next call.
    static void LogEvent(const std::string& name, const EventParams* param = nullptr);
    static void LogEvent(const std::string& name, const EventParams& param) { LogEvent(name, &param); }

    /// Connects the admin switch asked at every event; the configuration keeps it, and the start-up scene
    /// connects the two. Unconnected (or with no engine), admin mode is off. Lasts as long as the engine.
    static void ConnectAdminSwitch(std::function<bool()> isAdmin);

    /// Asks the service for its app-instance identifier; `isLoaded` turns true on the main thread (an
    /// answer that arrives after this component is gone is dropped).
    void Init();

    /// The service the facade hands events to: the analytics service of the services bundle (none: events
    /// wait, at most 50, with a log line each).
    static IAnalyticsService* Service();

    static bool isLoaded() { return Queue().isLoaded; }
    static size_t PendingCount() { return Queue().events.size(); }

    /// The typed parameters the service gets for a boxed dictionary.
    static std::vector<AnalyticsParameter> Convert(const EventParams* param);

private:
    /// This run's events waiting for the service, and whether it named the app instance.
    struct RunQueue {
        bool isLoaded = false;
        std::vector<std::pair<std::string, std::vector<AnalyticsParameter>>> events;
    };
    static RunQueue& Queue();
};

}  // namespace game
