/*
 * Each frame Update either moves or turns the enemy towards the current entry of path_list, or
 * lets it wait there until wait_time has passed and GoToNextPath picks another. Start builds
 * path_list and later routes are only appended, so current_path stays a valid index. Being alerted
 * suspends walking, and the enemy turns to random directions on the spot instead. EnemyVision
 * reads isEnemyVisionRotate to know when to leave the cone's rotation alone.
 */
#include "game/gameplay/EnemyPatrol.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/core/GameRandom.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/YawTween.h"

namespace game {

using engine::Vec3;

namespace {

Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

void EnemyPatrol::Start() {
    if (!enemy) enemy = GetComponent<Enemy>();
    if (enemy) wait_time = enemy->eData.idleTimer;
    start_pos = transform().GetPosition();
    // A walking patrol includes its starting place as point 0, which is why current_path begins at
    // 1, the first real target. A FacingOnly enemy has only directions to look in, so its post is
    // kept in start_pos alone.
    if (type != EnemyPatrolType::FacingOnly) path_list.push_back(transform().GetPosition());
    for (const auto& target : patrol_targets)
        if (target) path_list.push_back(target->GetPosition());
    current_path = path_list.size() >= 2 ? 1 : 0;
}

Vec3 EnemyPatrol::GetRandomFacingTarget() const {
    // 53 random bits give a uniform draw in [0, 1).
    const double u = static_cast<double>(GameRandom::Next() >> 11) * (1.0 / 9007199254740992.0);
    const float theta = static_cast<float>(u * 360.0) * engine::kDeg2Rad;
    return transform().GetPosition() + Vec3{std::cos(theta), 0, std::sin(theta)};
}

void EnemyPatrol::SetAlerted(bool value) {
    alerted = value;
    rand_facing = GetRandomFacingTarget();
}

void EnemyPatrol::StopVisionObject() {
    if (visionGameobject) visionGameobject->SetActive(false);
}

void EnemyPatrol::CheckIfFacingReachedTarget(Vec3 t) {
    const Vec3 to = Flat(t - transform().GetPosition()).Normalized();
    // A dot product of 0.99 allows about 8 degrees of error, so the turn can end without an exact
    // match.
    if (Dot(transform().Forward(), to) > 0.99f) {
        waiting = true;
        wait_timer = 0;
    }
}

void EnemyPatrol::GoToNextPath() {
    const int count = static_cast<int>(path_list.size());
    if (count == 0) return;
    if (type == EnemyPatrolType::Loop) {
        current_path = (current_path + 1) % count;
    } else {
        // The direction flips at an end before the step is taken. With three points, starting at 1
        // and going forwards, the indices run 2, 1, 0, 1, 2. A single point flips each time, and
        // the clamp below holds it at 0.
        if (current_path < 1 || current_path >= count - 1) path_rewind = !path_rewind;
        current_path += path_rewind ? -1 : 1;
    }
    current_path = std::clamp(current_path, 0, count - 1);
}

void EnemyPatrol::RewindPath() {
    const int count = static_cast<int>(path_list.size());
    if (type == EnemyPatrolType::FacingOnly || count == 0) return;
    path_rewind = !path_rewind;
    current_path += path_rewind ? -1 : 1;
    current_path = std::clamp(current_path, 0, count - 1);
}

void EnemyPatrol::ResetPatrolTarget(const std::vector<engine::Ref<engine::Transform>>& list) {
    if (list.empty()) return;
    patrol_targets = list;
    // Empty references are skipped, and current_path is left alone, so the enemy carries on from
    // its present point and reaches the added ones in turn.
    for (const auto& target : list)
        if (target) path_list.push_back(target->GetPosition());
}

void EnemyPatrol::LookAround() {
    Enemy* self = enemy.Get();
    if (!self) return;
    engine::Transform& body = self->transform();
    const float yaw = YawTween::YawOf(body.GetRotation());
    const float half = self->eData.idleRotateAngle / 2;
    const float cycle = self->eData.idleRotateSpeed;
    engine::Ref<EnemyPatrol> me(this);
    // The three turns share one angular speed: with an angle of 60 and a cycle of 4, it is 30
    // degrees in 1 s, 60 back across in 2 s, then 30 in 1 s to the starting yaw. Each callback
    // checks `me` first, since the patrol may be gone by the time a turn ends.
    YawTween::World(body, yaw, yaw + half, cycle * 0.25f).OnComplete([me, &body, yaw, half, cycle] {
        if (!me) return;
        YawTween::World(body, yaw + half, yaw - half, cycle * 0.5f).OnComplete([me, &body, yaw, half, cycle] {
            if (!me) return;
            YawTween::World(body, yaw - half, yaw, cycle * 0.25f).OnComplete([me] {
                if (me) me->isEnemyVisionRotate = false;
            });
        });
    });
}

void EnemyPatrol::Update() {
    Enemy* self = enemy.Get();
    if (!self || path_list.empty()) return;
    // One timer serves two purposes: time spent waiting at a point, and, while walking, time since
    // the last departure or turn-back.
    wait_timer += engine::Time::deltaTime();
    const Vec3 here = transform().GetPosition();
    const float fromStart = Distance(start_pos, here);
    if (!waiting) {
        if (alerted) {
            self->FaceTo(rand_facing, 100);
            CheckIfFacingReachedTarget(rand_facing);
        }
        if (type == EnemyPatrolType::FacingOnly && !waiting && !alerted) {
            if (fromStart > 0.5f) {
                self->WalkTo(start_pos, 3);
                self->FaceTo(start_pos, 100);
            } else {
                self->FaceTo(path_list[current_path], 100);
                CheckIfFacingReachedTarget(path_list[current_path]);
            }
        }
    }
    if (type != EnemyPatrolType::FacingOnly && !waiting && !alerted) {
        const Vec3 p = path_list[current_path];
        self->WalkTo(p, 3);
        self->FaceTo(self->GetMoveTarget(), 100);
        const Vec3 toPoint = Flat(p - here);
        // A body on the navigation mesh may stop a hand short of a point (one it ran to fast, one by a
        // wall): the end of its path there counts as the point, or the patrol would stand for ever.
        if (toPoint.Length() < 0.1f || self->OnFinishMoveToPosition()) {
            wait_timer = 0;
            waiting = true;
            isEnemyVisionRotate = true;
            LookAround();
        }
        // The length check avoids normalising a zero vector. The two-second minimum stops an enemy
        // facing an obstacle from reversing every frame, and since arrival has just zeroed the
        // timer, both cannot happen in one frame.
        if (toPoint.Length() > 1e-4f && self->CheckFronted(toPoint.Normalized()) && wait_timer > 2) {
            RewindPath();
            wait_timer = 0;
            isEnemyVisionRotate = false;
        }
    }
    if (waiting && wait_timer > wait_time) {
        GoToNextPath();
        rand_facing = GetRandomFacingTarget();
        waiting = false;
        wait_timer = 0;
        isEnemyVisionRotate = false;
    }
}

}  // namespace game
