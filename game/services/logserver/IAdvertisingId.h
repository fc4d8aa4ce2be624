// The platform's advertising identifier as the log client sees it; the adapters implement it.
#pragma once

#include <functional>
#include <string>

namespace game {

class IAdvertisingId {
public:
    /// (identifier, tracking enabled, error text or empty). May run on any thread, even before the request
    /// returns.
    using Callback =
        std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& error)>;

    virtual ~IAdvertisingId() = default;
    /// Asks for the identifier. False when the platform cannot provide one: the request is refused at
    /// once and `done` is never called.
    virtual bool RequestAdvertisingIdentifierAsync(Callback done) = 0;
};

}  // namespace game
