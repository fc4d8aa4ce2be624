// Moves the demo's player with the keyboard (W/A/S/D, arrows) or a finger dragged from where it
// pressed, sliding along the boxes it runs into; Escape quits the demo.
#pragma once

#include <memory>
#include <vector>

#include "app/render_cones/ConesLayout.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace cones {

class PlayerMover : public engine::Component {
public:
    /// Metres per second.
    float speed = 4;
    float radius = 0.3f;
    std::shared_ptr<const std::vector<Box>> obstacles;

    /// The stick's deflection this frame, -1..1 per axis (x right, y up the screen).
    engine::Vec2 stick() const { return stick_; }
    /// Where the finger went down, screen pixels; meaningful while it is held.
    engine::Vec2 pressPoint() const { return pressPoint_; }

protected:
    void Update() override;

private:
    bool Blocked(engine::Vec3 at) const;
    engine::Vec2 stick_;
    engine::Vec2 pressPoint_;
};

}  // namespace cones
