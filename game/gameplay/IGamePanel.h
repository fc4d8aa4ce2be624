// What gameplay tells the run's heads-up display, which sits above gameplay (in the in-game interface).
// The stage scene places the panel; gameplay finds it in the loaded scenes (see GameplayHud).
#pragma once

namespace game {

class IGamePanel {
public:
    virtual ~IGamePanel() = default;
    /// Shows `count` enemies left; `arrowTimer` restarts the direction arrow's wait (-10000 keeps it away
    /// until play starts, 0 restarts its five seconds).
    virtual void UpdateCountZombieText(int count, int arrowTimer = 0) = 0;
    /// The pistol fired one shot.
    virtual void GunFire() = 0;
};

}  // namespace game
