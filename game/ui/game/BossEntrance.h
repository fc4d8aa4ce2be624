// A boss level's opening: while the level waits for the first tap the camera looks at the boss under a
// banner with its name, then goes back to the hero. Nothing moves before the tap, so the moment changes
// nothing of the play; the tap that starts the level ends it at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class PlayerFollow;

class BossEntrance : public engine::Component {
public:
    /// Seconds the camera stays on the boss.
    static constexpr float kHold = 2.2f;
    /// Metres from the boss towards the camera that the camera looks at meanwhile.
    static constexpr float kViewShift = 4;

protected:
    void Update() override;
    void OnDestroy() override { End(); }

private:
    void Begin();
    void End();

    engine::Ref<PlayerFollow> follow_;
    engine::Ref<engine::Transform> hero_;
    engine::Ref<engine::GameObject> banner_, view_;
    float left_ = 0;
    bool begun_ = false;
};

}  // namespace game
