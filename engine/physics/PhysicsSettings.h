// The project's physics settings, given to a world when it is made.
#pragma once

#include "engine/physics/LayerMatrix.h"

namespace engine {

struct PhysicsSettings {
    /// Which layers touch: contacts between solid bodies and trigger events both obey it.
    LayerMatrix collisions;
    /// Ray casts report trigger colliders too. Off: a sensor never cuts a line of sight.
    bool queriesHitTriggers = false;
    /// Height of the flat floor that characters stand on, metres.
    float floorHeight = 0;
    /// Cell edge of the static ray-cast grid, metres; about a wall's thickness or a little more.
    float gridCellSize = 1.0f;
};

}  // namespace engine
