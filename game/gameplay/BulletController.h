// A bullet, the player's or an enemy's: its side is its object's tag ("Player" or "Enemy"). While the game
// is being played, touching a body of the other side deals that body 1 point and ends the bullet; any
// other contact does nothing. A bullet template carries a rigid body and a trigger volume.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace game {

enum class BULLET_TYPE : int32_t { PLAYER = 0, ENEMY = 1, ENEMY_BOSS = 2 };

class BulletController : public engine::Component {
public:
    std::string hitEffectTemplate;  ///< template spawned where it hits; empty for none
    BULLET_TYPE bulletType = BULLET_TYPE::PLAYER;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
