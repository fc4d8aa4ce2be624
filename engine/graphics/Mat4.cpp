/*
 * Builds, multiplies and inverts column-major transforms. In the pose builders the first three
 * columns are where the x, y and z axes land, and the fourth is the translation. The product and
 * Apply read the same m[column][row] order, so in a chain the rightmost matrix acts on a point
 * first.
 */
#include "engine/graphics/Mat4.h"

#include <cmath>

namespace engine {

Mat4 Mat4::TRS(Vec3 p, Quat q, Vec3 s) {
    // Scaling each axis after rotating it equals scaling the point before the rotation. With no
    // rotation, s = (2, 2, 2) and p = (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
    const Vec3 x = q.Rotate({1, 0, 0}) * s.x, y = q.Rotate({0, 1, 0}) * s.y, z = q.Rotate({0, 0, 1}) * s.z;
    Mat4 r;
    r.m[0] = {x.x, x.y, x.z, 0};
    r.m[1] = {y.x, y.y, y.z, 0};
    r.m[2] = {z.x, z.y, z.z, 0};
    r.m[3] = {p.x, p.y, p.z, 1};
    return r;
}

Mat4 Mat4::Perspective(float fovY, float aspect, float n, float f) {
    // Cotangent of half the angle: 90 degrees gives 1, and a narrower view gives more, which
    // enlarges the picture.
    const float t = 1.0f / std::tan(fovY * kDeg2Rad / 2);
    Mat4 r;
    r.m[0] = {t / aspect, 0, 0, 0};
    r.m[1] = {0, t, 0, 0};
    // The -1 makes w equal to -z, so the later divide shrinks far things. With n = 1 and f = 3 the
    // two depth terms are -2 and -3: z = -1 gives -1 / 1 = -1 and z = -3 gives 3 / 3 = 1. The
    // planes must differ, or both terms divide by zero.
    r.m[2] = {0, 0, (f + n) / (n - f), -1};
    r.m[3] = {0, 0, 2 * f * n / (n - f), 0};
    return r;
}

Mat4 Mat4::InverseRigid(Vec3 p, Quat q) {
    const Quat inv = q.Inverse();
    const Vec3 x = inv.Rotate({1, 0, 0}), y = inv.Rotate({0, 1, 0}), z = inv.Rotate({0, 0, 1});
    // The inverse has to take p away before it rotates back; written as a fourth column, that
    // offset is itself rotated.
    const Vec3 t = -inv.Rotate(p);
    Mat4 r;
    r.m[0] = {x.x, x.y, x.z, 0};
    r.m[1] = {y.x, y.y, y.z, 0};
    r.m[2] = {z.x, z.y, z.z, 0};
    r.m[3] = {t.x, t.y, t.z, 1};
    return r;
}

// Column c of the result is this matrix applied to column c of `o`.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float v = 0;
            for (int k = 0; k < 4; ++k)
                v += m[k][row] * o.m[c][k];
            r.m[c][row] = v;
        }
    return r;
}

std::array<float, 4> Mat4::Apply(Vec3 p, float w) const {
    std::array<float, 4> r{};
    for (int row = 0; row < 4; ++row)
        r[row] = m[0][row] * p.x + m[1][row] * p.y + m[2][row] * p.z + m[3][row] * w;
    return r;
}

// Drops w, so this suits affine matrices; a projected point needs Apply and its own divide.
Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    auto r = Apply(p, 1);
    return {r[0], r[1], r[2]};
}

// With w = 0 the fourth column cancels out, so translation leaves a direction unchanged.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
    auto r = Apply(v, 0);
    return {r[0], r[1], r[2]};
}

Mat4 Mat4::Inverse() const {
    // Cofactor expansion on the flat column-major array.
    const float* a = Data();
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first column of the source, reusing the four cofactors already computed
    // for it.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A determinant this near zero gives the factor 0, and so a matrix of zeros instead of
    // infinities.
    const float s = std::abs(det) > 1e-12f ? 1.0f / det : 0.0f;
    for (int i = 0; i < 16; ++i)
        r.m[i / 4][i % 4] = inv[i] * s;
    return r;
}

}  // namespace engine
