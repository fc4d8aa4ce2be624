// An enemy's line of sight and alert states: it patrols until it sees (or touches) the player, then
// stands and shoots while the player stays in sight, chases for a while when it loses sight, and a boss
// runs to its hiding route when hit. Also the geometric sight tests: strict limits, a wall in between
// hides, the target's own body (or a child of it) does not.
#pragma once

#include <cstdint>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMatrix.h"

namespace game {

class Enemy;
class EnemyPatrol;
class EnemyVision;
class VisionTarget;

enum class EnemyLOSState : int32_t { Patrol = 0, Found_And_Shoot = 5, Chase = 10, Run = 15 };

class EnemyLOS : public engine::Component {
public:
    float touch_range = 1;  ///< metres: closer than this is seen whatever the angle
    uint32_t vision_mask = engine::kAllLayers;
    float follow_time = 5;  ///< seconds a chase lasts without sight
    bool dont_return = false;
    engine::Ref<Enemy> enemy;
    engine::Ref<EnemyVision> vision;
    engine::Ref<EnemyPatrol> enemy_patrol;
    engine::Event<VisionTarget*> onSeeTarget, onDetectTarget, onTouchTarget;
    EnemyLOSState state = EnemyLOSState::Patrol;
    engine::Ref<VisionTarget> seen_character;
    float state_timer = 0;        ///< seconds in the current state
    engine::Vec3 playerPosition;  ///< where the target was last seen
    float attackTime = 1;         ///< seconds until the next shot is allowed
    bool canSeeVisionTarget = false;
    bool canSeeObject = false;

    /// Closer than `touch_range` to the line-of-sight node.
    bool CanTouchObject(const engine::GameObject& object) const;
    /// In the cone (angle, range and height, each strictly inside) or within touch range, active, and no
    /// obstacle but the object itself (or one of its children) on the ray from the cone's apex.
    bool CanSeeObject(const engine::GameObject& object, float range_offset = 0, float angle_offset = 0);
    /// The same test without the angle condition; the result is not stored.
    bool CouldSeeObject(const engine::GameObject& object, float range_offset = 0) const;
    /// CanSeeObject on a live, visible target; false otherwise.
    bool CanSeeVisionTarget(VisionTarget* target, float range_offset = 0, float angle_offset = 0);
    void ChangeState(EnemyLOSState s);

protected:
    void Start() override;
    void Update() override;

private:
    bool Sees(const engine::GameObject& object, float range_offset, float angle_offset, bool withAngle) const;
    /// The target is gone, or the player hides with the invisibility skill.
    bool Lost() const;
    void Scan();
};

}  // namespace game
