// The floor a cone sees, swept over the sides of the walls in its reach instead of sampled by a fan of
// rays: between two neighbouring corners (or edges, or the places where a wall leaves the range) the
// nearest wall stays the same, so each such stretch is one straight piece, or an arc of the range where
// no wall stands. A cone of 61 rays among walls becomes a dozen vertices or so, exact at its two edges and
// at every corner, where the rays would miss what falls between them.
//
// Directions are told apart by their slope m = tan d across the centre line (d the ray angle of the fan),
// which orders them only while the cone is narrower than a half turn: wider cones cast rays instead.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

/// Where a cone stands and how far it opens, in the world's floor plane.
struct ConePose {
    engine::Vec3 apex;
    /// The cone's local +x and +z turned into the world, level and of unit length.
    engine::Vec3 across, ahead;
    /// The angles of the fan's first and last ray, degrees (0 is the centre line, negative towards +x).
    float firstAngle = 0, lastAngle = 0;
    float range = 0;
};

class ConeOutline {
public:
    /// The widest cone the sweep takes, degrees.
    static constexpr float kWidestAngle = 170;

    /// The outline of the cone at `pose` cut by `sides` (PhysicsWorld::FacingSides at the apex). Keeps
    /// its storage: a steady caller allocates nothing.
    void Sweep(const ConePose& pose, std::span<const engine::OutlineSegment> sides);

    /// The apex (0, 0, 0), then the outline from the first edge to the last, cone-local (y = 0).
    std::span<const engine::Vec3> Vertices() const { return vertices_; }
    /// Whether the cone sees the world point (its height aside): nothing when the point lies outside the
    /// opening or not nearer than the range, where the outline knows nothing. A point exactly on the line
    /// past a corner counts as hidden, as a ray grazing the corner is stopped.
    std::optional<bool> Sees(engine::Vec3 point) const;

private:
    /// A side as the cone sees it: at slope m it lies at depth (local z) -k / (dx + m dz), for m in
    /// [lo, hi].
    struct Side {
        float k, dx, dz, lo, hi;
        float DepthAt(float m) const { return -k / (dx + m * dz); }
    };
    /// A stretch of the outline between two slopes on one side, or on the range's arc (side < 0).
    struct Piece {
        float from, to;
        int side;
    };

    void AddSide(const engine::OutlineSegment& segment);
    /// The pieces of the stretch [a, b] among the sides of `spanning_`; splits where two sides cross.
    void Resolve(float a, float b, int depth);
    void AddPiece(float a, float b, int side);
    /// The nearest spanning side at slope m, ties to the one nearer at `other` (-1: none spans).
    int NearestAt(float m, float other) const;
    void AddVertex(float x, float z);
    void AddArc(float from, float to);
    engine::Vec3 PointAt(const Piece& piece, float m) const;

    ConePose pose_;
    float firstSlope_ = 0, lastSlope_ = 0;
    std::vector<Side> sides_;
    std::vector<float> events_;
    std::vector<int> spanning_;
    std::vector<Piece> pieces_;
    std::vector<engine::Vec3> vertices_;
};

}  // namespace game
