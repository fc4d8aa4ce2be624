// A vision cone on the floor: a fan of rays from its node along the node's +z, each cut short by the
// first obstacle box it meets, written into a dynamic mesh every frame (apex first, one vertex per ray,
// triangles (0, k, k - 1)). The demo has no physics: rays meet boxes with a 2D slab test on the floor.
#pragma once

#include <memory>
#include <vector>

#include "app/render_cones/ConesLayout.h"
#include "engine/core/Component.h"
#include "engine/graphics/Mesh.h"

namespace cones {

/// Distance along a ray on the floor (x, z) to the first of `boxes`, or `range` when it meets none.
float CastOnFloor(engine::Vec2 origin, engine::Vec2 direction, float range, const std::vector<Box>& boxes);

class ConeFan : public engine::Component {
public:
    /// Full opening, degrees, and ray length, metres.
    float angle = 30;
    float range = 3;
    /// Angular steps across the cone (61 rays for the default 30 degrees).
    int precision = 60;
    /// Degrees the cone swings across, to and fro about its rest direction (0: it holds still), and the
    /// seconds of one swing there and back.
    float sweep = 0;
    float sweepSeconds = 4;
    /// What cuts the rays; shared with the level that owns it.
    std::shared_ptr<const std::vector<Box>> obstacles;

    /// Built on the first frame; the node's MeshFilter shows it.
    std::shared_ptr<engine::Mesh> mesh;

protected:
    void Awake() override;
    void Update() override;

private:
    void Refresh();
    std::vector<engine::Vec3> directions_;  // unit, local
    std::vector<engine::Vec3> vertices_;
};

}  // namespace cones
