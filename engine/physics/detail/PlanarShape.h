// A collider's shape placed in the world: a box or a circle in the floor plane (world x/z) with a
// vertical extent. The geometric tests of the ray casts and of the character's moves live here.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/physics/ColliderDef.h"

namespace engine {

/// Axis-aligned bounds in the floor plane.
struct PlanarBounds {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    bool Overlaps(const PlanarBounds& o) const {
        return minX <= o.maxX && o.minX <= maxX && minZ <= o.maxZ && o.minZ <= maxZ;
    }
};

/// A ray in the world with a unit direction; distances along it are in metres.
struct PlanarRay {
    PlanarRay(float x, float y, float z, float dirX, float dirY, float dirZ)
        : ox(x), oy(y), oz(z), dx(dirX), dy(dirY), dz(dirZ), invDx(1 / dirX), invDz(1 / dirZ) {}
    float ox, oy, oz;
    float dx, dy, dz;
    // Most walls are not turned: their slab tests multiply by these instead of dividing.
    float invDx, invDz;
};

/// Where a point stands against a shape's outline, and the sides of a box that face it from outside.
struct SidesSeen {
    enum class Place : uint8_t { Outside, Inside, OnOutline } place = Place::Outside;
    /// The sides the point sees, each as its two corners (x, z, x, z); only for a point outside a box.
    int count = 0;
    float sides[2][4] = {};
};

/// Where a moving circle first touches a shape: the fraction of its move and the outward normal.
struct SweepContact {
    float fraction = 1;
    float nx = 0, nz = 0;
};

class PlanarShape {
public:
    /// Places `shape` on a body at `position` turned by `yaw` degrees.
    static PlanarShape Place(const ShapeDef& shape, Vec3 position, float yaw);

    /// Distance along the ray at which it enters the shape's outline, if that is within maxDistance.
    /// A ray that starts inside the outline does not hit it. The vertical extent is not tested here.
    /// (Inline for the walls, which are boxes not turned: a vision cone asks this of them for every ray.)
    bool RayEnter(const PlanarRay& ray, float maxDistance, float& distance) const {
        if (!isBox_ || !axisAligned_) return RayEnterRoundOrTurned(ray, maxDistance, distance);
        float tEnter = -std::numeric_limits<float>::infinity(),
              tExit = std::numeric_limits<float>::infinity();
        if (!SlabInverse(ray.ox - cx_, ray.dx, ray.invDx, hx_, tEnter, tExit) ||
            !SlabInverse(ray.oz - cz_, ray.dz, ray.invDz, hz_, tEnter, tExit) || tEnter < 0 ||
            tEnter > maxDistance)
            return false;
        distance = tEnter;
        return true;
    }
    /// The first contact of a circle of `radius` moving from (x, z) by (mx, mz), if it starts outside.
    bool SweepCircle(float x, float z, float radius, float mx, float mz, SweepContact& contact) const;
    /// How far a circle overlapping the shape must move to be clear of it (false: they do not overlap).
    bool Penetration(float x, float z, float radius, float& pushX, float& pushZ) const;
    /// The circle of `radius` at (x, z) and the shape overlap in the plane.
    bool OverlapsCircle(float x, float z, float radius) const {
        float px, pz;
        return Penetration(x, z, radius, px, pz);
    }
    bool OverlapsHeight(float yMin, float yMax) const { return yMin_ < yMax && yMin < yMax_; }
    bool ContainsHeight(float y) const { return y >= yMin_ && y <= yMax_; }

    /// The sides of a box that face (x, z): at most two, since a box is convex. A point within `tolerance`
    /// of the outline is OnOutline (no sides): rays from there graze or enter at once. Not for circles.
    SidesSeen SidesFacing(float x, float z, float tolerance) const;

    PlanarBounds Bounds() const;
    bool IsBox() const { return isBox_; }
    float CenterX() const { return cx_; }
    float CenterZ() const { return cz_; }
    float YMin() const { return yMin_; }
    float YMax() const { return yMax_; }

private:
    bool RayEnterRoundOrTurned(const PlanarRay& ray, float maxDistance, float& distance) const;
    // Entry of the ray o + d t (t >= 0) into the slab |x| <= h, the direction's inverse known; false when
    // it misses or starts inside and so never enters. tEnter/tExit narrow the running interval.
    static bool SlabInverse(float o, float d, float inv, float h, float& tEnter, float& tExit) {
        if (std::abs(d) < 1e-12f) return o >= -h && o <= h;
        float t0 = (-h - o) * inv, t1 = (h - o) * inv;
        if (t0 > t1) std::swap(t0, t1);
        tEnter = std::max(tEnter, t0);
        tExit = std::min(tExit, t1);
        return tEnter <= tExit;
    }
    // World to box-local: lx = x cos - z sin, lz = x sin + z cos (yaw turns +z towards +x).
    void ToLocal(float x, float z, float& lx, float& lz) const {
        lx = x * cos_ - z * sin_;
        lz = x * sin_ + z * cos_;
    }
    void ToWorld(float lx, float lz, float& x, float& z) const {
        x = lx * cos_ + lz * sin_;
        z = -lx * sin_ + lz * cos_;
    }

    bool isBox_ = true;
    bool axisAligned_ = true;
    float cx_ = 0, cz_ = 0;
    float cos_ = 1, sin_ = 0;
    float hx_ = 0, hz_ = 0;  // half extents of a box; hx_ is the radius of a circle
    float yMin_ = 0, yMax_ = 0;
};

}  // namespace engine
