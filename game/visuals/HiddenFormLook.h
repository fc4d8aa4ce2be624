// Shows the player where they are while the invisibility skill hides them: the avatar is gone (enemies
// cannot see it), and only a faint shimmer and ring remain on screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/gameplay/PlayerController.h"

namespace game {

class HiddenFormLook : public engine::Component {
public:
    engine::Ref<PlayerController> player;
    engine::Ref<engine::GameObject> shimmer;

protected:
    /// After the form routines of the frame have run.
    void LateUpdate() override;
};

}  // namespace game
