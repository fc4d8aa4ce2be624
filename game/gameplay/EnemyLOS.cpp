/*
 * Decides each frame what an enemy does about the vision targets around it, from geometric sight
 * tests and a small state machine. Update scans for targets while patrolling, then runs the
 * shooting, chase and run steps one after another, so a state entered in an earlier step is
 * already acted on in the same frame. State changes pass through ChangeState, which keeps the
 * timer, the remembered target, the navigation agent and the patrol component in step with the
 * state.
 */
#include "game/gameplay/EnemyLOS.h"

#include <cmath>
#include <optional>

#include "engine/core/Time.h"
#include "engine/physics/components/Collider.h"
#include "engine/physics/components/Physics.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/EnemyPatrol.h"
#include "game/gameplay/EnemyVision.h"
#include "game/gameplay/GameSession.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/VisionTarget.h"

namespace game {

using engine::Vec3;

namespace {

/// Degrees between two directions (0 when either is zero).
float AngleBetween(Vec3 a, Vec3 b) {
    const float la = a.Length(), lb = b.Length();
    if (la < 1e-6f || lb < 1e-6f) return 0;
    // Rounding can push the quotient just past 1 for parallel vectors, and acos would then return
    // NaN, which fails every comparison.
    const float c = std::clamp(Dot(a, b) / (la * lb), -1.0f, 1.0f);
    return std::acos(c) * engine::kRad2Deg;
}

// With no player in the scene the answer is true, so scanning still works.
bool PlayerIsHuman() {
    const PlayerController* player = PlayerController::existing();
    return !player || player->playerState == PlayerController::PLAYER_STATE::HUMAN;
}

}  // namespace

void EnemyLOS::Start() {
    if (!enemy) enemy = GetComponent<Enemy>();
    if (EnemyVision* cone = vision.Get()) {
        // The cone destroys its own object when it updates without a target, so this link keeps it
        // alive.
        cone->target = this;
        if (enemy) {
            cone->vision_angle = enemy->eData.vision_angle;
            cone->vision_range = enemy->eData.vision_range;
        }
    }
    // Although Patrol is already the initial value, the call is needed for its side effects: it
    // enables the patrol component and restarts the timer.
    ChangeState(EnemyLOSState::Patrol);
}

bool EnemyLOS::CanTouchObject(const engine::GameObject& object) const {
    return Distance(object.transform().GetPosition(), transform().GetPosition()) < touch_range;
}

bool EnemyLOS::Sees(const engine::GameObject& object, float range_offset, float angle_offset,
                    bool withAngle) const {
    const EnemyData* data = enemy ? &enemy->eData : nullptr;
    // The angle is the full opening: 30 allows less than 15 degrees to either side, and an offset
    // of 10 widens that to 20.
    const float angle = data ? data->vision_angle : 30;
    const float range = data ? data->vision_range : 10;
    const float height = data ? data->vision_height : 1;
    const Vec3 apex = vision ? vision->transform().GetPosition() : transform().GetPosition();
    const Vec3 target = object.transform().GetPosition();
    const Vec3 d = target - apex;
    // Range and angle are judged on the ground plane; height has its own limit, measured upward
    // from the apex.
    const Vec3 f{d.x, 0, d.z};
    const float flat = f.Length();
    // The angle last: most targets are out of range, and it costs an arc cosine.
    const bool inCone = flat < range + range_offset && target.y - apex.y < height &&
                        (!withAngle || AngleBetween(transform().Forward(), f) < (angle + angle_offset) / 2);
    const bool close = d.Length() < touch_range;
    if (!object.IsActiveInHierarchy() || !(inCone || close)) return false;
    if (flat < 1e-6f) return true;  // straight above or below: nothing stands between
    // What the cone shows is what the guard sees: where its outline covers the target, the outline
    // answers, unless the sight ray meets more than the cone's obstacles and the target's own body.
    EnemyVision* cone = vision.Get();
    // The target's own layer is left out of the comparison. With sight layers 1, 2 and 3, cone
    // obstacles 1 and 2, and a target on layer 3, both sides reduce to 1 and 2, so the outline may
    // answer.
    const uint32_t ownLayer = engine::LayerBit(object.layer);
    if (cone && (vision_mask & ~ownLayer) == (cone->obstacle_mask & ~ownLayer))
        if (const ConeOutline* outline = cone->Outline())
            if (const std::optional<bool> seen = outline->Sees(target)) return *seen;
    engine::RaycastHit hit;
    // The ray runs level at the apex's height and stops at the target's horizontal distance, so
    // nothing behind the target can block it. The division relies on the near-zero check above.
    if (!engine::Physics::Raycast(apex, f * (1.0f / flat), hit, flat, vision_mask)) return true;
    const engine::Transform* struck = hit.transform();
    return struck && struck->IsChildOf(&object.transform());
}

bool EnemyLOS::CanSeeObject(const engine::GameObject& object, float range_offset, float angle_offset) {
    canSeeObject = Sees(object, range_offset, angle_offset, true);
    return canSeeObject;
}

bool EnemyLOS::CouldSeeObject(const engine::GameObject& object, float range_offset) const {
    return Sees(object, range_offset, 0, false);
}

// A null, destroyed or hidden target fails before the geometric test, in which case canSeeObject
// keeps its previous value.
bool EnemyLOS::CanSeeVisionTarget(VisionTarget* target, float range_offset, float angle_offset) {
    canSeeVisionTarget = target && !target->IsDestroyed() && target->visible &&
                         CanSeeObject(target->gameObject(), range_offset, angle_offset);
    return canSeeVisionTarget;
}

void EnemyLOS::ChangeState(EnemyLOSState s) {
    state = s;
    state_timer = 0;
    // Scan skips the remembered target, so it must be forgotten here or the enemy could not notice
    // the same one again.
    if (s == EnemyLOSState::Patrol) seen_character = nullptr;
    // Shooting stops the agent, so entering any other state lets it move again.
    if (s != EnemyLOSState::Found_And_Shoot && enemy && enemy->nav_agent &&
        enemy->nav_agent->IsActiveAndEnabled())
        enemy->nav_agent->SetStopped(false);
    if (enemy_patrol) enemy_patrol->SetEnabled(s == EnemyLOSState::Patrol);
}

// Invisibility counts only while the skill is in use and the player is in the INVI state; without
// a player only a missing target counts as lost.
bool EnemyLOS::Lost() const {
    if (!seen_character) return true;
    const PlayerController* player = PlayerController::existing();
    return player && player->IsSkillUsing(SPECIAL_TYPE::INVISIBLE) &&
           player->playerState == PlayerController::PLAYER_STATE::INVI;
}

void EnemyLOS::Scan() {
    // By sight, then by touch; a later target found in the same scan replaces an earlier one.
    for (VisionTarget* t : VisionTarget::GetAll()) {
        // Skipping the current target keeps the touch pass from reporting it a second time. If A
        // and then B are in sight, both raise onSeeTarget and B is kept; A can still replace B in
        // the second pass if it is within touch range.
        if (t == seen_character.Get()) continue;
        if (CanSeeVisionTarget(t) && PlayerIsHuman()) {
            seen_character = t;
            ChangeState(EnemyLOSState::Found_And_Shoot);
            onSeeTarget.Invoke(t);
        }
    }
    for (VisionTarget* t : VisionTarget::GetAll()) {
        if (t == seen_character.Get() || !t->CanBeSeen()) continue;
        if (CanTouchObject(t->gameObject()) && PlayerIsHuman()) {
            seen_character = t;
            ChangeState(EnemyLOSState::Found_And_Shoot);
            onSeeTarget.Invoke(t);
        }
    }
}

void EnemyLOS::Update() {
    const float dt = engine::Time::deltaTime();
    // The cooldown runs down in every state, so after a long patrol the first shot can come at
    // once.
    attackTime -= dt;
    state_timer += dt;
    Enemy* self = enemy.Get();
    if (state == EnemyLOSState::Patrol) Scan();
    if (state == EnemyLOSState::Found_And_Shoot) {
        // This check must come before the target is used below, since it also covers an empty
        // reference.
        if (Lost()) {
            ChangeState(EnemyLOSState::Patrol);
            return;
        }
        VisionTarget* target = seen_character.Get();
        // Taken before the sight test, so a clever enemy walks to where the target stood on the
        // frame sight was lost.
        playerPosition = target->transform().GetPosition();
        const bool dead = self && self->died;
        if (CanSeeVisionTarget(target) && !dead) {
            if (self && self->nav_agent && self->nav_agent->IsActiveAndEnabled())
                self->nav_agent->SetStopped(true);
            if (self) self->FaceTo(playerPosition, self->current_rot_mult);
            if (attackTime <= 0 && GameSession::IsPlaying()) {
                // The timer is set anew rather than added to, so time overshot below zero is not
                // carried into the next wait.
                attackTime = self ? self->eData.attackColdownTimer : 1;
                if (self) self->ShootAtPlayer(*target);
            }
        } else if (self && self->eData.AI == ENEMY_AI::CLEVER) {
            self->WalkTo(playerPosition, 3);
            ChangeState(EnemyLOSState::Chase);
            if (dont_return && enemy_patrol) enemy_patrol->SetAlerted(true);
            onDetectTarget.Invoke(target);
        } else {
            ChangeState(EnemyLOSState::Chase);
        }
    }
    if (state == EnemyLOSState::Chase) {
        if (Lost()) {
            ChangeState(EnemyLOSState::Patrol);
            return;
        }
        const bool inSight = CanSeeVisionTarget(seen_character.Get());
        // The limit is strict: with 5 seconds a chase goes on at exactly 5. Regained sight changes
        // the state now, but shooting resumes next frame because its step has already run.
        if (!inSight && state_timer > follow_time)
            ChangeState(EnemyLOSState::Patrol);
        else if (inSight)
            ChangeState(EnemyLOSState::Found_And_Shoot);
        for (VisionTarget* t : VisionTarget::GetAll())
            if (CanTouchObject(t->gameObject())) onTouchTarget.Invoke(seen_character.Get());
    }
    if (state == EnemyLOSState::Run && self && self->OnFinishMoveToPosition()) {
        if (!self->listRunTransform.empty()) {
            const int last = static_cast<int>(self->listRunTransform.size()) - 1;
            // The clamped index is written back: with three points, 5 becomes 2 and -1 becomes 0.
            self->currentRunTransformIndex = std::clamp(self->currentRunTransformIndex, 0, last);
            const engine::Transform* point = self->listRunTransform[self->currentRunTransformIndex].Get();
            if (point && point->GetParent() && enemy_patrol) {
                std::vector<engine::Ref<engine::Transform>> route;
                const engine::Transform* group = point->GetParent();
                // The route is made of all children of the chosen point's parent, in child order,
                // not of that point alone.
                for (int i = 0; i < group->GetChildCount(); ++i)
                    route.push_back(group->GetChild(i));
                enemy_patrol->ResetPatrolTarget(route);
            }
        }
        // Switched only after the route is handed over, so the patrol component is enabled with
        // the new points already in place.
        ChangeState(EnemyLOSState::Patrol);
    }
}

}  // namespace game
