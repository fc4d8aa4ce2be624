// Keeps an interface element over a point of the world (the health column over the player): each frame,
// after the camera has moved, the element's pivot is put where the point appears on the canvas. The
// element is anchored at its parent's lower-left corner, and that parent covers the canvas, so its
// anchored position, and its position, are canvas points.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class ScreenFollower : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Vec3 worldOffset;  ///< metres above (or beside) the target

protected:
    void LateUpdate() override;
};

}  // namespace game
