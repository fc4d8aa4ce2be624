/*
 * Keeps an enemy's cone aligned with its line of sight and coloured by its alert state. Each
 * update turns the cone, picks its material and then refreshes it.
 */
#include "game/gameplay/EnemyVision.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/gameplay/EnemyLOS.h"
#include "game/gameplay/EnemyPatrol.h"

namespace game {

bool EnemyVision::Alarmed() const {
    const EnemyLOS* los = target.Get();
    return los && los->state == EnemyLOSState::Found_And_Shoot;
}

void EnemyVision::Start() {
    renderer_ = GetComponent<engine::MeshRenderer>();
    // Remembered before any alarm can replace it, so the cone can change back.
    if (renderer_) calmMaterial_ = renderer_->material;
    Vision::Start();
}

void EnemyVision::Update() {
    EnemyLOS* los = target.Get();
    if (!los) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    const EnemyPatrol* patrol = los->enemy_patrol.Get();
    if (!(patrol && patrol->isEnemyVisionRotate)) transform().SetRotation(los->transform().GetRotation());
    ShowAlarm(Alarmed());
    Refresh();
}

void EnemyVision::ShowAlarm(bool alarmed) {
    engine::MeshRenderer* cone = renderer_.Get();
    // Both materials are required, so the alarm is not shown when it could not be undone.
    if (!cone || !alarmMaterial || !calmMaterial_) return;
    cone->material = alarmed ? alarmMaterial : calmMaterial_;
}

}  // namespace game
