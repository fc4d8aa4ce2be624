// Delayed actions hosted on a component: they die with it.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace game {

class MonobehaviourExtension {
public:
    /// Runs `action` after `time` seconds of game time, unless `host` is disabled or destroyed first.
    static engine::RoutineHandle ActionWaitForSeconds(engine::Component* host, float time,
                                                      std::function<void()> action);
};

}  // namespace game
