// Start-up wiring of push notifications: hands the push service to the game for this object's lifetime.
#pragma once

#include "game/services/notifications/IPushService.h"

namespace game {

class NotificationSetup {
public:
    /// Notification talks to `service` until this object is destroyed; `service` must outlive it.
    /// Notification::Initialize itself is called by the services initializer.
    explicit NotificationSetup(IPushService& service);
    ~NotificationSetup();
    NotificationSetup(const NotificationSetup&) = delete;
    NotificationSetup& operator=(const NotificationSetup&) = delete;
};

}  // namespace game
