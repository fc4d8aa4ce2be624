// A 4 x 4 matrix for world, view and projection transforms: column-major (m[column][row]), acting on
// column vectors, the layout OpenGL takes without transposing. Only what the renderer and the camera use.
#pragma once

#include <array>

#include "engine/base/Math.h"

namespace engine {

struct Mat4 {
    std::array<std::array<float, 4>, 4> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

    static constexpr Mat4 Identity() { return {}; }
    /// Translation, then rotation, then scale applied to a point: T * R * S.
    static Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);
    /// Right-handed perspective looking down -z into clip space (-1..1 depth). Degrees, vertical.
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    /// The inverse of a rigid pose (rotation and translation only): how a camera's view matrix is made.
    static Mat4 InverseRigid(Vec3 position, Quat rotation);

    Mat4 operator*(const Mat4& o) const;
    /// Full 4-component product; w is returned for the perspective divide.
    std::array<float, 4> Apply(Vec3 p, float w = 1) const;
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    /// General inverse (all zeros for a singular matrix).
    Mat4 Inverse() const;
    const float* Data() const { return &m[0][0]; }
    bool operator==(const Mat4&) const = default;
};

}  // namespace engine
