// The player's health column over the avatar, drawn by the in-game interface above gameplay: one
// segment per health point.
#pragma once

namespace game {

class IHealthBarCollumn {
public:
    virtual ~IHealthBarCollumn() = default;
    /// Builds `maxHealth` segments, the first `currentHealth` shown.
    virtual void Init(int maxHealth, int currentHealth) = 0;
    /// Segment i is shown exactly when i < currentHealth.
    virtual void SetHealth(int currentHealth) = 0;
};

}  // namespace game
