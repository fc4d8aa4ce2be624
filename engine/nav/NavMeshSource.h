// What a navigation mesh is built from: the level's flat floor and the boxes standing on it.
#pragma once

#include <vector>

#include "engine/base/Math.h"

namespace engine {

/// A wall or crate: a box with its centre, half size and turn about the vertical axis (degrees).
struct NavObstacle {
    Vec3 center;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};
    float yaw = 0;
};

struct NavMeshSource {
    /// Corners of the walkable floor rectangle in the plane (world x in .x, world z in .y).
    Vec2 floorMin{-10, -10};
    Vec2 floorMax{10, 10};
    float floorHeight = 0;
    std::vector<NavObstacle> obstacles;
};

}  // namespace engine
