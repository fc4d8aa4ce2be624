// Keeps the services bundle of the running game on a start-up scene object that lives for the whole run;
// every manager reaches its outside service from here when it needs it, so nothing is set up in statics and
// a test hands over a bundle of its own.
#pragma once

#include "game/core/FastSingleton.h"
#include "game/services/GameServices.h"

namespace game {

class ServicesHolder : public FastSingleton<ServicesHolder> {
public:
    /// Adds the persistent "Services" object holding `services` to the scene being built (the start-up
    /// scene), before any manager that reads it; when one already lives, it takes the new bundle instead.
    static ServicesHolder* AddToScene(const GameServices& services);
    /// The bundle handed over; an empty one (every service off) when there is none or no engine runs.
    /// Main thread; do not keep the reference across frames.
    static const GameServices& Current();

private:
    GameServices services_;
};

}  // namespace game
