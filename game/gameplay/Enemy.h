// An enemy of a level: health, walking, turning, shooting at the player, being hit and dying. Its line
// of sight (EnemyLOS) decides what it does and its patrol (EnemyPatrol) walks its route; a boss fires a
// fan of five bullets and, when hit but not killed, runs to its hiding route. Enemies act only while the
// game is being played.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/nav/components/NavMeshAgent.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/components/Rigidbody.h"
#include "engine/routine/Routine.h"
#include "game/content/EnemyKinds.h"

namespace game {

class EnemyLOS;
enum class BULLET_TYPE : int32_t;
class VisionTarget;

class Enemy : public engine::Component {
public:
    EnemyData eData;
    engine::Ref<EnemyLOS> enemyLOS;        ///< found on the same object before the first frame
    engine::Ref<engine::Rigidbody> rigid;  ///< moved directly when no navigation agent is used
    engine::Ref<engine::NavMeshAgent> nav_agent;
    bool use_pathfind = false;
    uint32_t obstacle_mask = engine::kAllLayers;  ///< what the obstacle-ahead test meets
    engine::Vec3 move_vect, face_vect;
    float rotate_val = 0;  ///< degrees still to turn
    engine::Vec3 current_target;
    float current_mult = 1;
    engine::Vec3 current_rot_target;
    float current_rot_mult = 1;
    engine::Ref<engine::Transform> _attackTransform;   ///< muzzle: bullets start here
    engine::Ref<engine::Transform> _attackedTranform;  ///< where the player's sword effect appears
    std::string enemyBullet;                           ///< bullet template path
    std::string foundAndShoot_template;  ///< template of the marker shown when it sees the player
    std::vector<engine::Ref<engine::Transform>> listRunTransform;  ///< a boss's run points
    int currentRunTransformIndex = -1;
    engine::Ref<engine::Animator> animator;       ///< found among the children before the first frame
    engine::Ref<engine::MeshFilter> skinMesh;     ///< the body
    std::shared_ptr<const engine::Mesh> dieMesh;  ///< the body's dead shape
    engine::Ref<engine::GameObject> gunObject,
        phukienObject;                            ///< hidden at death (the accessory may be absent)
    engine::Ref<engine::GameObject> BloodObject;  ///< blood pool, hidden until death
    engine::Ref<engine::GameObject> ShootDemo;    ///< the last seen-marker spawned
    int currentHealth = 0;
    float lastPosMagnitude = 0;
    bool isMoving = false;
    bool died = false;

    bool IsBoss() const { return eData.revolution == ENEMY_REVOLUTION::BOSS; }

    /// Fires at the player: the "attack" trigger now, the bullet (or a boss's fan) 0.2 s later.
    void ShootAtPlayer(VisionTarget& target);
    /// Takes `dmg`; dies at 0. A boss with run points that survives runs to its first run point.
    void EnemyHit(int dmg, engine::Vec3 point);
    /// Leaves the player's attack list and the level (which may complete it); the body stays.
    void EnemyDie(engine::Vec3 point);
    /// The walking target is reached, measured in the plane.
    bool OnFinishMoveToPosition() const;
    /// The navigation agent's next corner while it walks a path, else the walking target.
    engine::Vec3 GetMoveTarget() const;
    /// Something stands within `dir` (a unit length ahead) of a point 1 m above the enemy.
    bool CheckFronted(engine::Vec3 dir) const;
    /// Walks to `target` at `mult` times its speed.
    void WalkTo(engine::Vec3 target, float mult) {
        current_target = target;
        current_mult = mult;
    }
    /// Turns towards `target` at `mult` times its turn speed.
    void FaceTo(engine::Vec3 target, float mult) {
        current_rot_target = target;
        current_rot_mult = mult;
    }

    /// Every live enemy of the running engine, in order of creation.
    static const std::vector<Enemy*>& All();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void OnSeenAndShoot(VisionTarget* target);
    engine::Routine Shoot(engine::Ref<VisionTarget> target);
    /// Spawns a bullet at the muzzle with the given launch velocity; `sound` keeps its shot sound.
    void SpawnBullet(BULLET_TYPE bulletType, engine::Vec3 velocity, bool sound);
    engine::Vec3 BodyPosition() const;
    engine::Vec3 AimAt(const VisionTarget& target) const;

    bool pathRequested_ = false;
};

}  // namespace game
