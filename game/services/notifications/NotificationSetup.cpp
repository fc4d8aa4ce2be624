#include "game/services/notifications/NotificationSetup.h"

#include "game/services/notifications/Notification.h"

namespace game {

NotificationSetup::NotificationSetup(IPushService& service) {
    Notification::SetService(&service);
}

NotificationSetup::~NotificationSetup() {
    // The service keeps no handler that could call into the game after this.
    if (IPushService* service = Notification::Service()) {
        service->SetTokenReceivedHandler(nullptr);
        service->SetMessageReceivedHandler(nullptr);
    }
    Notification::SetService(nullptr);
}

}  // namespace game
