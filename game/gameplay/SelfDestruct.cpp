/*
 * Decides once, at start, so changing the switch later has no effect.
 */
#include "game/gameplay/SelfDestruct.h"

#include "engine/core/GameObject.h"

namespace game {

void SelfDestruct::Start() {
    if (selfdestruct_in != 0) engine::GameObject::Destroy(&gameObject(), kLifetime);
}

}  // namespace game
