/*
 * Copies the line-of-sight node's rotation to the cone each frame and then refreshes it, or
 * destroys the cone's own object once that node is gone.
 */
#include "game/gameplay/EnemyVision.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/EnemyLOS.h"
#include "game/gameplay/EnemyPatrol.h"

namespace game {

void EnemyVision::Update() {
    EnemyLOS* los = target.Get();
    if (!los) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    const EnemyPatrol* patrol = los->enemy_patrol.Get();
    if (!(patrol && patrol->isEnemyVisionRotate)) transform().SetRotation(los->transform().GetRotation());
    Refresh();
}

}  // namespace game
