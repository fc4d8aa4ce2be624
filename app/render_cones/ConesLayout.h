// Where the cone demo puts things, in world units (metres, y up) and canvas units (1080 x 1920). The
// window smoke test reads the same numbers to know where to look in the screenshot.
#pragma once

#include "engine/base/Math.h"

namespace cones {

/// An axis-aligned box: centre and full size.
struct Box {
    engine::Vec3 centre;
    engine::Vec3 size;
};

inline constexpr engine::Vec3 kPlayerStart{0.5f, 0, -2.5f};
/// The follow camera sits this far from the player, pitched down, looking up the level (+z).
inline constexpr engine::Vec3 kCameraOffset{0, 15, -7};
inline constexpr engine::Vec3 kCameraEuler{60, 0, 0};
inline constexpr float kFieldOfView = 56;

/// The guard whose cone the wall cuts: it looks along +x.
inline constexpr engine::Vec3 kGuard{-3.2f, 0, 1.5f};
inline constexpr float kGuardYaw = 90;
inline constexpr float kConeAngle = 60;
inline constexpr float kConeRange = 5.5f;
inline constexpr Box kCuttingWall{{0.2f, 0.6f, 1.4f}, {0.4f, 1.2f, 2.6f}};
/// Floor points: one inside the cone before the wall, one on the cone's centre line behind the wall
/// (within the cone's range, so only the wall keeps the cone from it), one well away from both.
inline constexpr engine::Vec3 kInsideCone{-1.2f, 0, 1.5f};
inline constexpr engine::Vec3 kBehindWall{1.2f, 0, 1.5f};
inline constexpr engine::Vec3 kOpenFloor{3.8f, 0, -3.2f};

/// The level's floor: x from -kHalfWidth to kHalfWidth, z from kNearZ to kFarZ.
inline constexpr float kHalfWidth = 6;
inline constexpr float kNearZ = -10;
inline constexpr float kFarZ = 34;

/// The top bar, across the top of the canvas, and the level title centred in it.
inline constexpr float kTopBarHeight = 190;
inline constexpr engine::Vec2 kTitleSize{560, 110};

}  // namespace cones
