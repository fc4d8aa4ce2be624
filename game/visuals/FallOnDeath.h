// A hero who dies falls: the figure tips over backwards onto the floor within a moment, and lies there
// until a revival stands it up again.
#pragma once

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
    void LateUpdate() override;

private:
    float fallen_ = 0;  ///< 0 standing .. 1 lying
};

}  // namespace game
