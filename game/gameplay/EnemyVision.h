// The cone of an enemy: it follows the world rotation of the enemy's line-of-sight node, except while
// the enemy looks around at a patrol point, and goes away when the enemy's line of sight does. While its
// enemy has the player in sight it shows in the alarm material instead of its own, so danger reads as one
// colour whatever the level's light.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/gameplay/Vision.h"

namespace game {

class EnemyLOS;

class EnemyVision : public Vision {
public:
    /// The enemy's line of sight; it writes this cone's angle and range when it starts.
    engine::Ref<EnemyLOS> target;
    /// Worn while the enemy sees the player (none: the cone keeps its own material).
    std::shared_ptr<engine::Material> alarmMaterial;

    /// The enemy has the player in sight: the moment the cone turns to its alarm.
    bool Alarmed() const;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowAlarm(bool alarmed);
    std::shared_ptr<engine::Material> calmMaterial_;
    /// The cone's renderer, found once: the alarm is set every frame.
    engine::Ref<engine::MeshRenderer> renderer_;
};

}  // namespace game
