// The outside services' dependency check (analytics and messaging) as the game sees it; the adapters
// implement it.
#pragma once

#include <functional>

namespace game {

/// The check's verdict, numbered as the services number it.
enum class DependencyStatus : int {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};

/// "Available", "UnavailableMissing", ...
const char* ToString(DependencyStatus status);

class IServiceDependencies {
public:
    using Callback = std::function<void(DependencyStatus status)>;

    virtual ~IServiceDependencies() = default;
    /// Checks (and where it can, fixes) what the services need; `done` runs once, on any thread.
    virtual void CheckAndFixDependenciesAsync(Callback done) = 0;
};

}  // namespace game
