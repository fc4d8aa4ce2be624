// A vision cone on the floor: a fan from its node along the node's +z axis, cut short by the first
// obstacle in each direction, written into the node's mesh (apex first, then the cut edge, triangles
// (0, k, k - 1)). The fan's rays lie c = angle / 2 (rounded, halves to even) either side of the centre
// line, s = angle / precision apart (clamped to [0.01, c]): 61 rays 0.5 degrees apart for 30 degrees
// and 60. Where the obstacles in reach are boxes at rest, the outline is swept over their corners
// instead of cast ray by ray (ConeOutline): fewer vertices, exact between the rays, and the same
// geometry the guard's sight test then asks. A cone too wide for the sweep, or one with a round or
// moving obstacle in reach, casts its rays.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/gameplay/ConeOutline.h"

namespace game {

class Vision : public engine::Component {
public:
    float vision_angle = 30;  ///< full opening, degrees: 0 (a single ray) or above 1
    float vision_range = 3;   ///< length of the rays, metres
    uint32_t obstacle_mask = engine::kAllLayers;
    int precision = 60;      ///< angular steps across the cone
    float refresh_rate = 0;  ///< least seconds between two recomputations (0: every frame)
    /// The cone mesh, shown by the node's MeshFilter; made when the component is created.
    std::shared_ptr<engine::Mesh> mesh;
    float timer = 0;  ///< seconds since the last recomputation

    /// The ray angles d (degrees; 0 is the centre line, negative towards local +x) of a cone. An angle in
    /// (0, 1] would step by 0 for ever; it is logged and read as 0, a single ray.
    static std::vector<float> RayAngles(float angle, int precision);
    /// The local unit direction of the ray at angle d: (cos a, 0, sin a) with a = d + 90 degrees.
    static engine::Vec3 RayDirection(float d);
    /// Unit local directions of the cone's rays, in fan order (fixed when the cone was built).
    const std::vector<engine::Vec3>& Directions() const { return directions_; }
    /// The swept outline at the cone's pose now, recomputed first unless this frame already did so at
    /// this pose; none while the cone casts rays instead (see above) or before it is built.
    const ConeOutline* Outline();

protected:
    void Awake() override;
    /// Builds the fan and the mesh with the angle and range set by then.
    void Start() override;
    void Update() override { Refresh(); }
    /// Adds the frame time to `timer` and, once it exceeds `refresh_rate`, casts the rays again (as one fan).
    void Refresh();

private:
    void Build();
    /// Recomputes the cut edge at the node's pose and writes it into the mesh.
    void Recompute();
    /// The pose of the last recomputation is the node's pose now, in this frame.
    bool Current() const;
    void CastRays(engine::Vec3 apex, engine::Vec3 across, engine::Vec3 ahead);

    std::vector<engine::Vec3> directions_;
    std::vector<engine::Vec3> vertices_;
    // Scratch of each recomputation: the rays turned into the world, how far each reaches, the walls'
    // sides in reach.
    std::vector<engine::Vec3> worldDirections_;
    std::vector<float> distances_;
    std::vector<engine::OutlineSegment> sides_;
    ConeOutline outline_;
    float firstAngle_ = 0, lastAngle_ = 0;  ///< the edge rays, degrees
    bool sweeps_ = false;                   ///< more than one ray, and narrow enough for the sweep
    bool swept_ = false;                    ///< the last recomputation was swept
    long computedFrame_ = -1;
    engine::Vec3 computedApex_;
    engine::Quat computedRotation_;
};

}  // namespace game
