// A hero who dies falls: the figure tips over backwards onto the floor within a moment, and lies there
// until a revival stands it up again. What lies on the floor under it (its ring, its shadow) stays there.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/gameplay/PlayerController.h"

namespace game {

class FallOnDeath : public engine::Component {
public:
    static constexpr float kFallSeconds = 0.45f;
    static constexpr float kLyingAngle = -88;  ///< degrees about the figure's x: on its back

    engine::Ref<PlayerController> player;
    /// The node that tips over, its origin at the feet.
    engine::Ref<engine::Transform> figure;

protected:
    /// Notes the figure's see-through patches on the floor.
    void Start() override;
    void LateUpdate() override;

private:
    struct FloorPart {
        engine::Ref<engine::Transform> part;
        engine::Vec3 position;
        engine::Quat rotation;
    };
    std::vector<FloorPart> floorParts_;
    float fallen_ = 0;  ///< 0 standing .. 1 lying
};

}  // namespace game
