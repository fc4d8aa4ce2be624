/*
 * Drives an enemy by two targets, one to walk to and one to face: FixedUpdate moves towards the
 * first, through the navigation agent when one is in use and by hand otherwise, and Update turns
 * towards the second. Shooting is a coroutine that waits, checks its target again and spawns the
 * bullets. Hits lower the health until EnemyDie takes the enemy out of play and sets `died`, the
 * flag that Update, FixedUpdate and further hits test first. A dead enemy stays in the list of
 * live ones until its object is destroyed, so that list can hold dead bodies.
 */
#include "game/gameplay/Enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/components/Collider.h"
#include "engine/physics/components/Physics.h"
#include "game/core/Define.h"
#include "game/gameplay/BulletController.h"
#include "game/gameplay/EnemyLOS.h"
#include "game/gameplay/EnemyPatrol.h"
#include "game/gameplay/GameSession.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/PhysicsLayers.h"
#include "game/gameplay/PlayShootSFX.h"
#include "game/gameplay/PlayerAttack.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/VisionTarget.h"
#include "game/gameplay/YawTween.h"
#include "game/services/audio/SoundManager.h"
#include "game/services/remoteconfig/AppHelper.h"
#include "game/services/remoteconfig/RemoteConfig.h"

namespace game {

using engine::Vec3;

namespace {

// The list is part of the running engine's state. Awake adds an enemy and OnDestroy removes it, so
// no pointer in it outlives its enemy.
struct LiveEnemies {
    std::vector<Enemy*> enemies;
};
std::vector<Enemy*>& Live() {
    return engine::Engine::Get().State<LiveEnemies>().enemies;
}

Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

/// Degrees from `from` to `to` about the vertical axis, in (-180, 180].
float DeltaYaw(float from, float to) {
    // fmod keeps the sign of the difference, so d starts between -360 and 360 and one correction
    // is enough: from 170 to -170 gives -340, then 20, the short way round.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

constexpr float kShotDelay = 0.2f;
constexpr float kEnemyShotSpeed = 60;
constexpr float kBossShotSpeed = 40;
// Sideways parts added to the unit aim direction before it is scaled: with the target straight
// ahead, 0.2 turns a shot by about 11 degrees and 0.4 by about 22.
constexpr float kBossFan[] = {0.2f, 0.4f, -0.2f, -0.4f};

}  // namespace

const std::vector<Enemy*>& Enemy::All() {
    return Live();
}

void Enemy::Awake() {
    if (BloodObject) BloodObject->SetActive(false);
    died = false;
    Live().push_back(this);
    move_vect = {};
    // Both targets start where the enemy already stands and looks, so it neither walks nor turns
    // until told to.
    current_target = transform().GetPosition();
    current_rot_target = transform().GetPosition() + transform().Forward();
    rotate_val = 0;
    currentHealth = eData.health;
}

void Enemy::OnDestroy() {
    std::erase(Live(), this);
}

void Enemy::Start() {
    if (!animator) animator = gameObject().GetComponentInChildren<engine::Animator>();
    if (!enemyLOS) enemyLOS = GetComponent<EnemyLOS>();
    if (EnemyLOS* los = enemyLOS.Get())
        los->onSeeTarget.Add(*this, [this](VisionTarget* t) { OnSeenAndShoot(t); });
}

void Enemy::OnSeenAndShoot(VisionTarget*) {
    if (died) return;
    SoundManager::PlayEffect(SoundManager::Effect::Alert);
    if (foundAndShoot_template.empty()) return;
    ShootDemo = engine::Resources::Instantiate(foundAndShoot_template, &transform());
}

Vec3 Enemy::BodyPosition() const {
    return rigid ? rigid->position() : transform().GetPosition();
}

bool Enemy::OnFinishMoveToPosition() const {
    const Vec3 p = transform().GetPosition();
    if (Distance({p.x, current_target.y, p.z}, current_target) <= 0.05f) return true;
    // A point closer to a wall than the body allows is never reached exactly: the end of the agent's
    // path, the nearest the body can stand, counts as there (a boss would otherwise run for ever).
    const engine::NavMeshAgent* agent = nav_agent.Get();
    // The agent's state counts only once a path was asked for and is no longer pending, and only
    // if its destination is still this target: right after WalkTo the agent may yet be resting at
    // the end of the previous path.
    return use_pathfind && agent && agent->IsActiveAndEnabled() && pathRequested_ && !agent->pathPending() &&
           agent->remainingDistance() <= 0.05f && agent->velocity().Length() < 0.05f &&
           Distance(agent->destination(), current_target) <= 0.01f;
}

Vec3 Enemy::GetMoveTarget() const {
    if (use_pathfind && nav_agent && nav_agent->IsActiveAndEnabled() && nav_agent->hasPath())
        return nav_agent->steeringTarget();
    return current_target;
}

bool Enemy::CheckFronted(Vec3 dir) const {
    return engine::Physics::Raycast(transform().GetPosition() + Vec3{0, 1, 0}, dir, dir.Length(),
                                    obstacle_mask);
}

Vec3 Enemy::AimAt(const VisionTarget& target) const {
    const PlayerAttack* attack = target.gameObject().GetComponentInChildren<PlayerAttack>();
    const Vec3 to = attack ? attack->transform().GetPosition() : target.transform().GetPosition();
    const Vec3 from = _attackTransform ? _attackTransform->GetPosition() : transform().GetPosition();
    return (to - from).Normalized();
}

void Enemy::ShootAtPlayer(VisionTarget& target) {
    if (died) return;
    if (animator) animator->SetTrigger(std::string(Define::ANIM_TAG::Attack));
    StartCoroutine(Shoot(engine::Ref<VisionTarget>(&target)));
}

engine::Routine Enemy::Shoot(engine::Ref<VisionTarget> target) {
    co_await engine::WaitForSeconds{kShotDelay};
    // Play may have ended or the target gone during the wait, so both are tested before the target
    // is used.
    if (!GameSession::IsPlaying() || !target) co_return;
    if (!IsBoss()) {
        SpawnBullet(BULLET_TYPE::ENEMY, AimAt(*target) * kEnemyShotSpeed, true);
        co_return;
    }
    co_await engine::WaitForNextFrame{};
    // The extra frame is another chance for the target to go, so it is tested again.
    if (!target) co_return;
    const Vec3 d = AimAt(*target);
    const Vec3 right = transform().GetRotation().Rotate({1, 0, 0});
    // Only the middle shot keeps its sound, so the five bullets are heard as one shot.
    SpawnBullet(BULLET_TYPE::ENEMY_BOSS, d * kBossShotSpeed, true);
    for (float k : kBossFan)
        SpawnBullet(BULLET_TYPE::ENEMY_BOSS, (d + right * k) * kBossShotSpeed, false);
}

void Enemy::SpawnBullet(BULLET_TYPE bulletType, Vec3 velocity, bool sound) {
    if (enemyBullet.empty()) return;
    engine::GameObject* bullet = engine::Resources::Instantiate(enemyBullet);
    if (!bullet) return;
    bullet->transform().SetPosition(_attackTransform ? _attackTransform->GetPosition()
                                                     : transform().GetPosition());
    if (auto* controller = bullet->GetComponent<BulletController>()) controller->bulletType = bulletType;
    if (!sound)
        if (auto* sfx = bullet->GetComponent<PlayShootSFX>()) sfx->SetEnabled(false);
    if (auto* body = bullet->GetComponent<engine::Rigidbody>())
        body->AddForce(velocity, engine::ForceMode::VelocityChange);
}

void Enemy::EnemyHit(int dmg, Vec3 point) {
    // A dead body takes no more hits: a bullet already on its way must not kill it twice.
    if (died) return;
    currentHealth -= dmg;
    // An enemy with health 3 survives two hits of 1 and dies at the third; a larger hit may take
    // the count below 0, which kills as well.
    if (currentHealth <= 0) {
        if (EnemyLOS* los = enemyLOS.Get())
            if (EnemyPatrol* patrol = los->enemy_patrol.Get()) patrol->StopVisionObject();
        EnemyDie(point);
        return;
    }
    if (IsBoss() && !listRunTransform.empty()) {
        EnemyLOS* los = enemyLOS.Get();
        if (los) los->seen_character = nullptr;
        currentRunTransformIndex += 1;
        if (listRunTransform.front()) WalkTo(listRunTransform.front()->GetPosition(), 8);
        // FixedUpdate stands still in the shooting state, so a boss hit while shooting would not
        // follow its new walking target without this change to Run.
        if (los) los->ChangeState(EnemyLOSState::Run);
    }
}

void Enemy::EnemyDie(Vec3) {
    if (PlayerController* player = PlayerController::existing())
        if (player->playerAttack) player->playerAttack->RemoveEnemyWhenDead(this);
    if (LevelController* level = LevelController::Existing()) level->RemoveEnemyWhenDestroy(this);
    if (nav_agent) nav_agent->SetEnabled(false);
    // The body stays where it fell but no longer stands in the way: a body in a door would close it.
    if (rigid)
        if (engine::Collider* body = rigid->body()) body->SetEnabled(false);
    // Every running tween of the game stops, not only this enemy's.
    engine::Engine::Get().Tweens().KillAll();
    died = true;
    SoundManager::PlayEffect(SoundManager::Effect::Kill);
    if (phukienObject) phukienObject->SetActive(false);
    if (gunObject) gunObject->SetActive(false);
    if (skinMesh && dieMesh) skinMesh->mesh = dieMesh;
    if (animator) animator->speed = 0;
    if (BloodObject && !AppHelper::IsReviewVersion() && RemoteConfig::instance()->Blood_Object.Enable)
        BloodObject->SetActive(true);
    if (ShootDemo) engine::GameObject::Destroy(ShootDemo.Get());
}

void Enemy::OnTriggerEnter(engine::Collider& other) {
    EnemyLOS* los = enemyLOS.Get();
    // Only a boss with run points that has someone in sight reacts. Clearing the sighting below
    // also keeps further contacts from restarting the run until it sees someone again.
    if (!IsBoss() || listRunTransform.empty() || !los || !los->seen_character) return;
    if (other.gameObject().layer != PhysicsLayers::Player) return;
    los->seen_character = nullptr;
    currentRunTransformIndex = 0;
    los->ChangeState(EnemyLOSState::Run);
}

void Enemy::Update() {
    if (died) return;
    const Vec3 p = transform().GetPosition();
    const float magnitude = Dot(p, p);
    isMoving = std::abs(magnitude - lastPosMagnitude) > 0.001f;
    lastPosMagnitude = magnitude;
    if (animator) animator->SetBool("isMove", isMoving);
    // The animator's flag is set before this test, so an enemy that stops because play has ended
    // still drops out of its walking animation.
    if (!GameSession::IsPlaying()) return;
    if (use_pathfind && nav_agent && nav_agent->IsActiveAndEnabled() && nav_agent->hasPath()) return;
    const Vec3 v = Flat(current_rot_target - p);
    if (v.Length() <= 0.1f) return;
    const float current = YawTween::YawOf(transform().GetRotation());
    const float wanted = std::atan2(v.x, v.z) * engine::kRad2Deg;
    const float delta = DeltaYaw(current, wanted);
    // The largest turn in this one call: with 90 degrees to go, a rotate_speed of 5 and a
    // multiplier of 2, the enemy turns by 10 and rotate_val becomes 80.
    const float most = eData.rotate_speed * current_rot_mult;
    const float step = std::clamp(delta, -most, most);
    transform().SetRotation(engine::Quat::Euler({0, current + step, 0}));
    rotate_val = std::abs(delta - step);
    face_vect = v.Normalized();
}

void Enemy::FixedUpdate() {
    if (died || !GameSession::IsPlaying()) return;
    if (enemyLOS && enemyLOS->state == EnemyLOSState::Found_And_Shoot) return;
    const Vec3 from = BodyPosition();
    const Vec3 v = current_target - from;
    // Full speed down to 1 m from the target, then in proportion to what is left, so the enemy
    // eases in instead of overshooting: at speed 2 and multiplier 1, with 0.5 m to go, it moves at
    // 1 m/s.
    move_vect = v.Normalized() * (eData.speed * current_mult * std::min(v.Length(), 1.0f));
    if (use_pathfind && nav_agent && nav_agent->IsActiveAndEnabled()) {
        // Set on every step, because WalkTo can change the multiplier while the target stays the
        // same and no new path is asked for.
        nav_agent->speed = current_mult * eData.speed;
        // Planning costs a path search: ask again only when the target moved.
        if (!pathRequested_ || Distance(nav_agent->destination(), current_target) > 0.01f) {
            nav_agent->SetDestination(current_target);
            pathRequested_ = true;
        }
        return;
    }
    const Vec3 next = from + move_vect * engine::Time::fixedDeltaTime();
    if (rigid)
        rigid->MovePosition(next);
    else
        transform().SetPosition(next);
}

}  // namespace game
