// Small value types of the engine: vectors, quaternions, 4 x 4 matrices, colours and rectangles (y up,
// z forward, metres, degrees).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-6f ? *this / l : Vec3{};
    }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
};

inline constexpr float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}
inline constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline constexpr float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

/// Unit quaternion; rotations compose as in a typical engine (a * b applies b first).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    static constexpr Quat Identity() { return {}; }
    /// Rotation by Euler angles in degrees, applied z, then x, then y.
    static Quat Euler(Vec3 degrees) {
        float cx = std::cos(degrees.x * kDeg2Rad / 2), sx = std::sin(degrees.x * kDeg2Rad / 2);
        float cy = std::cos(degrees.y * kDeg2Rad / 2), sy = std::sin(degrees.y * kDeg2Rad / 2);
        float cz = std::cos(degrees.z * kDeg2Rad / 2), sz = std::sin(degrees.z * kDeg2Rad / 2);
        return {sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz, cx * cy * sz - sx * sy * cz,
                cx * cy * cz + sx * sy * sz};
    }
    static Quat AngleAxis(float degrees, Vec3 axis) {
        Vec3 a = axis.Normalized();
        float h = degrees * kDeg2Rad / 2, s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    constexpr Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 Rotate(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Cross(u, v) * 2.0f;
        return v + t * w + Cross(u, t);
    }
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
    /// Euler angles in degrees (each in [0, 360)), the inverse of Euler().
    Vec3 EulerAngles() const {
        float sinx = 2 * (w * x - y * z);
        float ex = std::abs(sinx) >= 1 ? std::copysign(kPi / 2, sinx) : std::asin(sinx);
        float ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
        float ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
        auto wrap = [](float r) {
            float d = std::fmod(r * kRad2Deg, 360.0f);
            return d < 0 ? d + 360.0f : d;
        };
        return {wrap(ex), wrap(ey), wrap(ez)};
    }
    bool operator==(const Quat&) const = default;
};

/// 4 x 4 matrix, column-major (element (row, column) at m[column * 4 + row]) as OpenGL reads it; it maps
/// column vectors, so A * B applies B first.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Mat4 Identity() { return {}; }
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr bool operator==(const Mat4&) const = default;

    constexpr Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row)
                r.m[c * 4 + row] = m[row] * o.m[c * 4] + m[4 + row] * o.m[c * 4 + 1] +
                                   m[8 + row] * o.m[c * 4 + 2] + m[12 + row] * o.m[c * 4 + 3];
        return r;
    }
    /// The point (w = 1) through an affine matrix (the bottom row is taken as 0 0 0 1).
    constexpr Vec3 TransformPoint(Vec3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    /// The direction (w = 0): rotated and scaled, not moved.
    constexpr Vec3 TransformDirection(Vec3 d) const {
        return {m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
                m[2] * d.x + m[6] * d.y + m[10] * d.z};
    }
    /// The point through a projective matrix, divided by w (what a camera's view-projection gives:
    /// normalised device coordinates, -1..1 inside the view). w = 0 gives zeros.
    Vec3 ProjectPoint(Vec3 p) const {
        const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        return w != 0 ? TransformPoint(p) / w : Vec3{};
    }
    constexpr Vec3 GetTranslation() const { return {m[12], m[13], m[14]}; }
    /// The full product with (p, w): what a projection gives before its divide by the last lane.
    constexpr std::array<float, 4> Multiply4(Vec3 p, float w = 1) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12] * w,
                m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13] * w,
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14] * w,
                m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15] * w};
    }
    /// The 16 floats in OpenGL's order (column after column).
    const float* Data() const { return m; }
    /// Inverse of any invertible matrix, projections included (a camera's inverse view-projection turns
    /// screen points back into rays); a singular one gives zeros.
    Mat4 Inverse() const;

    /// Translation * rotation * scale: scales first, then rotates, then moves.
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s) {
        const float xx = r.x * r.x, yy = r.y * r.y, zz = r.z * r.z;
        const float xy = r.x * r.y, xz = r.x * r.z, yz = r.y * r.z;
        const float wx = r.w * r.x, wy = r.w * r.y, wz = r.w * r.z;
        Mat4 o;
        o.m[0] = (1 - 2 * (yy + zz)) * s.x;
        o.m[1] = 2 * (xy + wz) * s.x;
        o.m[2] = 2 * (xz - wy) * s.x;
        o.m[3] = 0;
        o.m[4] = 2 * (xy - wz) * s.y;
        o.m[5] = (1 - 2 * (xx + zz)) * s.y;
        o.m[6] = 2 * (yz + wx) * s.y;
        o.m[7] = 0;
        o.m[8] = 2 * (xz + wy) * s.z;
        o.m[9] = 2 * (yz - wx) * s.z;
        o.m[10] = (1 - 2 * (xx + yy)) * s.z;
        o.m[11] = 0;
        o.m[12] = t.x;
        o.m[13] = t.y;
        o.m[14] = t.z;
        o.m[15] = 1;
        return o;
    }
    /// The inverse of TRS(t, r, s), built directly; an axis scaled by 0 maps back to 0.
    static Mat4 InverseTRS(Vec3 t, Quat r, Vec3 s) {
        auto inv = [](float v) { return v != 0 ? 1 / v : 0.0f; };
        const Mat4 unscale = TRS({}, Quat::Identity(), {inv(s.x), inv(s.y), inv(s.z)});
        Mat4 back = unscale * TRS({}, r.Inverse(), Vec3::One());
        const Vec3 moved = back.TransformDirection(-t);
        back.m[12] = moved.x;
        back.m[13] = moved.y;
        back.m[14] = moved.z;
        return back;
    }
    /// Inverse of an affine matrix (any mix of moves, rotations, scales and shears); a singular one
    /// gives zeros.
    Mat4 InverseAffine() const {
        const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
        const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
        const float det = a * A + b * B + c * C;
        if (std::abs(det) < 1e-20f) {
            Mat4 zero;
            for (float& v : zero.m)
                v = 0;
            return zero;
        }
        const float k = 1 / det;
        Mat4 r;
        r.m[0] = A * k;
        r.m[1] = B * k;
        r.m[2] = C * k;
        r.m[4] = -(b * i - c * h) * k;
        r.m[5] = (a * i - c * g) * k;
        r.m[6] = -(a * h - b * g) * k;
        r.m[8] = (b * f - c * e) * k;
        r.m[9] = -(a * f - c * d) * k;
        r.m[10] = (a * e - b * d) * k;
        const Vec3 moved = r.TransformDirection(-GetTranslation());
        r.m[12] = moved.x;
        r.m[13] = moved.y;
        r.m[14] = moved.z;
        return r;
    }
    /// OpenGL projection: a vertical field of view in degrees, width / height, and the near and far
    /// planes (> 0); eye space looks down -z and depth lands in -1..1.
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
        const float f = 1 / std::tan(fovYDegrees * kDeg2Rad / 2);
        Mat4 o;
        o.m[0] = f / aspect;
        o.m[5] = f;
        o.m[10] = (farPlane + nearPlane) / (nearPlane - farPlane);
        o.m[11] = -1;
        o.m[14] = 2 * farPlane * nearPlane / (nearPlane - farPlane);
        o.m[15] = 0;
        return o;
    }
    /// View matrix of a camera at `eye` looking at `target`: world to eye space, where the camera looks
    /// down -z with x to its right and y up (OpenGL's eye space). The world's right is Cross(up, forward).
    static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up) {
        const Vec3 f = (target - eye).Normalized();
        const Vec3 r = Cross(up, f).Normalized();
        const Vec3 u = Cross(f, r);
        Mat4 o;
        o.m[0] = r.x;
        o.m[4] = r.y;
        o.m[8] = r.z;
        o.m[1] = u.x;
        o.m[5] = u.y;
        o.m[9] = u.z;
        o.m[2] = -f.x;
        o.m[6] = -f.y;
        o.m[10] = -f.z;
        o.m[12] = -Dot(r, eye);
        o.m[13] = -Dot(u, eye);
        o.m[14] = Dot(f, eye);
        return o;
    }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
