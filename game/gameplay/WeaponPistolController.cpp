/*
 * Fires in two steps: Fire only starts the Shot coroutine, which at the end of the frame spawns
 * the bullet, has ShowShot place the effects and tells the player about the attack. The muzzle and
 * aim points are read once, after the wait, and shared by bullet and effects. The panel and the
 * callback are notified even if the enemy is gone by then.
 */
#include "game/gameplay/WeaponPistolController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/physics/components/Rigidbody.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/GameplayHud.h"
#include "game/gameplay/IGamePanel.h"
#include "game/gameplay/PlayerController.h"

namespace game {

namespace {
// Applied as a velocity change, which ignores mass, so heavier bullets start just as fast.
constexpr float kBulletSpeed = 40;
}

void WeaponPistolController::ShowShot(engine::Vec3 muzzle, engine::Vec3 aim) const {
    const engine::Vec3 line = aim - muzzle;
    const float length = line.Length();
    // Muzzle and aim coincide, so there is no direction to face and the division below would fail.
    if (length < 1e-3f) return;
    const engine::Vec3 d = line / length;
    // Pitch is negated because a positive one tips the z axis down: an aim with d.y = -0.5 gives
    // 30 degrees.
    const engine::Quat facing =
        engine::Quat::Euler({-std::asin(std::clamp(d.y, -1.0f, 1.0f)) * engine::kRad2Deg,
                             std::atan2(d.x, d.z) * engine::kRad2Deg, 0});
    for (const std::string* path : {&muzzleFlashTemplate, &tracerTemplate}) {
        if (path->empty()) continue;
        engine::GameObject* effect = engine::Resources::Instantiate(*path);
        if (!effect) continue;
        effect->transform().SetPosition(muzzle);
        effect->transform().SetRotation(facing);
        // Comparing addresses picks out the tracer even when both templates hold the same path; a
        // shot of 6 m gets a z scale of 6.
        if (path == &tracerTemplate) effect->transform().SetLocalScale({1, 1, length});
    }
}

void WeaponPistolController::Fire(Enemy& target, std::function<void()> callback) {
    // The enemy may be destroyed before the coroutine resumes, so it is held by a Ref and checked
    // again there.
    StartCoroutine(Shot(engine::Ref<Enemy>(&target), std::move(callback)));
}

engine::Routine WeaponPistolController::Shot(engine::Ref<Enemy> target, std::function<void()> callback) {
    co_await engine::WaitForEndOfFrame{};
    Enemy* enemy = target.Get();
    if (enemy) {
        const engine::Vec3 muzzle =
            bulletStartTransform ? bulletStartTransform->GetPosition() : transform().GetPosition();
        const engine::Vec3 aim = enemy->_attackedTranform ? enemy->_attackedTranform->GetPosition()
                                                          : enemy->transform().GetPosition();
        if (!bulletTemplate.empty())
            if (engine::GameObject* bullet = engine::Resources::Instantiate(bulletTemplate)) {
                bullet->transform().SetPosition(muzzle);
                if (auto* body = bullet->GetComponent<engine::Rigidbody>())
                    body->AddForce((aim - muzzle).Normalized() * kBulletSpeed,
                                   engine::ForceMode::VelocityChange);
            }
        ShowShot(muzzle, aim);
        if (PlayerController* player = PlayerController::existing()) player->AttackByGun(enemy->transform());
    }
    if (IGamePanel* panel = GameplayHud::Find<IGamePanel>()) panel->GunFire();
    if (callback) callback();
}

}  // namespace game
