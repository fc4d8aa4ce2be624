// The log-server client as the senders of messages see it: the game's producers of log messages and the
// reactions to server messages, which answer through the client the message came from.
#pragma once

namespace game {

class CSMessage;

class ILogSender {
public:
    virtual ~ILogSender() = default;
    /// Sends `message` under its event name, or keeps it (important) or drops it while the session is not
    /// online. Main thread.
    virtual void Send(const CSMessage& message, bool isImportant = false) = 0;
    /// The server accepted the session opening: the session is online, and the important messages that
    /// waited for it go out.
    virtual void OnSessionStarted() = 0;
};

}  // namespace game
