// The analytics service as the game sees it; the adapters implement it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/services/analytics/EventParams.h"

namespace game {

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    /// Hands one event over. May throw when the service cannot take it.
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    /// Asks for the app-instance identifier; `done` gets it, or nullopt when the request failed. May
    /// complete on another thread.
    virtual void GetAppInstanceId(std::function<void(std::optional<std::string>)> done) = 0;
};

}  // namespace game
