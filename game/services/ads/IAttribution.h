// The attribution SDK as the game uses it: named in-app events with text values.
#pragma once

#include <map>
#include <string>

namespace game {

class IAttribution {
public:
    virtual ~IAttribution() = default;
    /// Sends one in-app event; never throws (a failure is the SDK's to log).
    virtual void TrackEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
};

}  // namespace game
