// Opens the log-server connection on the first frame of the start-up scene and lives for the whole run;
// destroying it (the engine shutting down) closes the connection within a bounded time.
#pragma once

#include <string>

#include "game/core/NSDK_PersistentSingleton.h"

namespace game {

class NetStarter : public NSDK_PersistentSingleton<NetStarter> {
public:
    /// The log server's address, "ws://host:12244/publish/" (the trailing slash matters). Empty: the
    /// client stays off, which the debug log says once per run (only the run's first starter starts).
    std::string uri;

protected:
    /// Writes "Start Connect With: " and the address (without its query), starts NetManager, and asks for
    /// the advertising identifier to store as the device id.
    void Start() override;
    void OnDestroy() override;

private:
    bool started_ = false;
};

}  // namespace game
