// Brings the outside services up when the start-up scene is created: checks their dependencies, then
// starts the analytics facade and hands the push token and push messages to the log server.
#pragma once

#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "game/core/NSDK_PersistentSingleton.h"
#include "game/services/analytics/IServiceDependencies.h"

namespace game {

class ServicesInitializer : public NSDK_PersistentSingleton<ServicesInitializer> {
public:
    /// The status the dependency check last reported; UnavailableOther until it answers.
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;

    /// Waits, checking once per frame, until the log-server session is online; then stores `token` as the
    /// account's push token and sets the analytics user property "code" to the account code.
    engine::Routine WaitServerOnlineToUpdate(std::string token);

protected:
    /// Starts the dependency check; its answer is handled on the main thread, unless this component is
    /// gone by then.
    void SingletonAwake() override;

private:
    void OnDependencyStatus(DependencyStatus status);
    /// Hooks the push token and message handlers, then initialises the notification topics.
    void InitializeServices();
};

}  // namespace game
