#include "engine/physics/detail/PlanarShape.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Entry of the ray o + d t (t >= 0) into the slab |x| <= h; false when it misses or starts inside and so
// never enters. tEnter/tExit narrow the running interval.
bool Slab(float o, float d, float h, float& tEnter, float& tExit) {
    if (std::abs(d) < 1e-12f) return o >= -h && o <= h;
    float inv = 1.0f / d;
    float t0 = (-h - o) * inv, t1 = (h - o) * inv;
    if (t0 > t1) std::swap(t0, t1);
    tEnter = std::max(tEnter, t0);
    tExit = std::min(tExit, t1);
    return tEnter <= tExit;
}

// Entry of o + d t into a box |x| <= hx, |z| <= hz for t in [0, maxT].
bool RayBox(float ox, float oz, float dx, float dz, float hx, float hz, float maxT, float& t) {
    float tEnter = -kInf, tExit = kInf;
    if (!Slab(ox, dx, hx, tEnter, tExit) || !Slab(oz, dz, hz, tEnter, tExit)) return false;
    if (tEnter < 0 || tEnter > maxT) return false;  // starts inside, or enters too late
    t = tEnter;
    return true;
}

// Entry of o + d t into a circle of radius r at the origin for t in [0, maxT].
bool RayCircle(float ox, float oz, float dx, float dz, float r, float maxT, float& t) {
    float a = dx * dx + dz * dz;
    if (a < 1e-24f) return false;
    float b = ox * dx + oz * dz;
    float c = ox * ox + oz * oz - r * r;
    if (c < 0) return false;  // starts inside
    float disc = b * b - a * c;
    if (disc < 0) return false;
    float enter = (-b - std::sqrt(disc)) / a;
    if (enter < 0 || enter > maxT) return false;
    t = enter;
    return true;
}

}  // namespace

PlanarShape PlanarShape::Place(const ShapeDef& shape, Vec3 position, float yaw) {
    PlanarShape p;
    float bodyRad = yaw * kDeg2Rad;
    float bc = std::cos(bodyRad), bs = std::sin(bodyRad);
    // The offset turns with the body: local +x is (cos, -sin), local +z is (sin, cos).
    p.cx_ = position.x + shape.center.x * bc + shape.center.z * bs;
    p.cz_ = position.z - shape.center.x * bs + shape.center.z * bc;
    p.yMin_ = position.y + shape.YMin();
    p.yMax_ = position.y + shape.YMax();
    if (shape.type == ShapeType::Box) {
        float rad = (yaw + shape.yaw) * kDeg2Rad;
        p.cos_ = std::cos(rad);
        p.sin_ = std::sin(rad);
        p.axisAligned_ = p.sin_ == 0 && p.cos_ == 1;
        p.hx_ = shape.halfExtents.x;
        p.hz_ = shape.halfExtents.z;
    } else {
        p.isBox_ = false;
        p.hx_ = p.hz_ = shape.radius;
    }
    return p;
}

PlanarBounds PlanarShape::Bounds() const {
    float ex = hx_, ez = hz_;
    if (isBox_) {
        ex = std::abs(cos_) * hx_ + std::abs(sin_) * hz_;
        ez = std::abs(sin_) * hx_ + std::abs(cos_) * hz_;
    }
    return {cx_ - ex, cz_ - ez, cx_ + ex, cz_ + ez};
}

bool PlanarShape::RayEnterRoundOrTurned(const PlanarRay& ray, float maxDistance, float& distance) const {
    float ox = ray.ox - cx_, oz = ray.oz - cz_;
    if (!isBox_) return RayCircle(ox, oz, ray.dx, ray.dz, hx_, maxDistance, distance);
    float lox, loz, ldx, ldz;
    ToLocal(ox, oz, lox, loz);
    ToLocal(ray.dx, ray.dz, ldx, ldz);
    return RayBox(lox, loz, ldx, ldz, hx_, hz_, maxDistance, distance);
}

SidesSeen PlanarShape::SidesFacing(float x, float z, float tolerance) const {
    SidesSeen facing;
    float lx, lz;
    ToLocal(x - cx_, z - cz_, lx, lz);
    // How far outside each side's line the point stands: +x, -x, +z, -z.
    const float out[4] = {lx - hx_, -lx - hx_, lz - hz_, -lz - hz_};
    const float farthest = std::max({out[0], out[1], out[2], out[3]});
    if (farthest < -tolerance) {
        facing.place = SidesSeen::Place::Inside;
        return facing;
    }
    if (farthest <= tolerance) {
        facing.place = SidesSeen::Place::OnOutline;
        return facing;
    }
    // Each side from corner (sx, sz) to corner (ex, ez), box-local.
    const float ends[4][4] = {
        {hx_, -hz_, hx_, hz_}, {-hx_, hz_, -hx_, -hz_}, {hx_, hz_, -hx_, hz_}, {-hx_, -hz_, hx_, -hz_}};
    for (int i = 0; i < 4; ++i) {
        if (!(out[i] > tolerance)) continue;
        float* side = facing.sides[facing.count++];
        ToWorld(ends[i][0], ends[i][1], side[0], side[1]);
        ToWorld(ends[i][2], ends[i][3], side[2], side[3]);
        side[0] += cx_, side[1] += cz_, side[2] += cx_, side[3] += cz_;
    }
    return facing;
}

bool PlanarShape::SweepCircle(float x, float z, float radius, float mx, float mz,
                              SweepContact& contact) const {
    float ox = x - cx_, oz = z - cz_;
    float t;
    if (!isBox_) {
        if (!RayCircle(ox, oz, mx, mz, hx_ + radius, 1, t)) return false;
        float hx = ox + mx * t, hz = oz + mz * t, len = std::sqrt(hx * hx + hz * hz);
        contact = {t, hx / len, hz / len};
        return true;
    }
    // The circle's centre against the box grown by the radius: two slabs and four rounded corners.
    float lox, loz, lmx, lmz;
    ToLocal(ox, oz, lox, loz);
    ToLocal(mx, mz, lmx, lmz);
    float best = kInf, nx = 0, nz = 0;
    if (RayBox(lox, loz, lmx, lmz, hx_ + radius, hz_, 1, t) && t < best) {
        best = t;
        nx = lox + lmx * t > 0 ? 1.0f : -1.0f;
        nz = 0;
    }
    if (RayBox(lox, loz, lmx, lmz, hx_, hz_ + radius, 1, t) && t < best) {
        best = t;
        nx = 0;
        nz = loz + lmz * t > 0 ? 1.0f : -1.0f;
    }
    for (float sx : {-hx_, hx_})
        for (float sz : {-hz_, hz_})
            if (RayCircle(lox - sx, loz - sz, lmx, lmz, radius, 1, t) && t < best) {
                best = t;
                nx = (lox + lmx * t - sx) / radius;
                nz = (loz + lmz * t - sz) / radius;
            }
    // A start inside the grown box (pushed in by another body) is left to Penetration.
    if (best == kInf) return false;
    contact.fraction = best;
    ToWorld(nx, nz, contact.nx, contact.nz);
    return true;
}

bool PlanarShape::Penetration(float x, float z, float radius, float& pushX, float& pushZ) const {
    float ox = x - cx_, oz = z - cz_;
    if (!isBox_) {
        float r = hx_ + radius, d2 = ox * ox + oz * oz;
        if (d2 >= r * r) return false;
        float d = std::sqrt(d2);
        if (d < 1e-6f) {
            pushX = r;
            pushZ = 0;
        } else {
            pushX = ox / d * (r - d);
            pushZ = oz / d * (r - d);
        }
        return true;
    }
    float lx, lz;
    ToLocal(ox, oz, lx, lz);
    float qx = std::clamp(lx, -hx_, hx_), qz = std::clamp(lz, -hz_, hz_);
    float lpx, lpz;
    if (qx == lx && qz == lz) {
        // The centre is inside the box: out through the nearest side.
        float ex = hx_ - std::abs(lx) + radius, ez = hz_ - std::abs(lz) + radius;
        if (ex < ez) {
            lpx = lx >= 0 ? ex : -ex;
            lpz = 0;
        } else {
            lpx = 0;
            lpz = lz >= 0 ? ez : -ez;
        }
    } else {
        float dx = lx - qx, dz = lz - qz, d2 = dx * dx + dz * dz;
        if (d2 >= radius * radius) return false;
        float d = std::sqrt(d2);
        lpx = dx / d * (radius - d);
        lpz = dz / d * (radius - d);
    }
    ToWorld(lpx, lpz, pushX, pushZ);
    return true;
}

}  // namespace engine
