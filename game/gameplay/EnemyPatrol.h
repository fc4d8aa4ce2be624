// Walks an enemy along its route of points and looks around at each: Rewind goes forth and back, Loop
// round and round, FacingOnly stands at its post and turns to face each point in turn. Runs only while
// the enemy patrols (its line of sight enables it in that state alone).
#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/content/EnemyTypes.h"

namespace game {

class Enemy;

class EnemyPatrol : public engine::Component {
public:
    EnemyPatrolType type = EnemyPatrolType::Rewind;
    float wait_time = 2;  ///< seconds at each point; the kind's idle time when the patrol starts
    std::vector<engine::Ref<engine::Transform>> patrol_targets;  ///< the route's points, in order
    engine::Ref<engine::GameObject> visionGameobject;            ///< the cone's object
    engine::Vec3 start_pos;
    engine::Ref<Enemy> enemy;
    bool waiting = false;
    float wait_timer = 0;
    int current_path = 0;
    bool path_rewind = false;  ///< walking the path backwards
    bool alerted = false;
    engine::Vec3 rand_facing;
    bool isEnemyVisionRotate = false;  ///< a look-around at a point is running
    std::vector<engine::Vec3> path_list;

    /// Keeps the earlier points and appends these (a boss's hiding route, when it gets there).
    void ResetPatrolTarget(const std::vector<engine::Ref<engine::Transform>>& list);
    /// Hides the cone.
    void StopVisionObject();
    void SetAlerted(bool value);
    /// The next point: Loop goes round; the others turn back at either end.
    void GoToNextPath();
    /// Turns back where the enemy stands (an obstacle ahead).
    void RewindPath();

protected:
    void Start() override;
    void Update() override;

private:
    /// A point 1 m away from the enemy in a random direction.
    engine::Vec3 GetRandomFacingTarget() const;
    /// Facing `t` closely enough ends the turn: the enemy waits there.
    void CheckIfFacingReachedTarget(engine::Vec3 t);
    void LookAround();
};

}  // namespace game
