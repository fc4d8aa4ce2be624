// The outgoing side of the log-server connection as NetManager uses it: the Socket.IO client in the game,
// a recorder in tests. What comes back from the server reaches NetManager through its On... entry points.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace game {

class ILogConnection {
public:
    virtual ~ILogConnection() = default;
    /// Starts connecting (and reconnecting after failures).
    virtual void Open() = 0;
    /// The transport is connected now; main thread.
    virtual bool IsOpen() const = 0;
    /// Sends one event with one argument; false when it was dropped (not connected, too large).
    virtual bool Emit(const std::string& event, const nlohmann::json& payload) = 0;
    /// Sets a query parameter of the following connection attempts.
    virtual void SetQueryParam(const std::string& key, const std::string& value) = 0;
    /// Stops for good, within a bounded time; nothing is delivered afterwards.
    virtual void Close() = 0;
};

}  // namespace game
