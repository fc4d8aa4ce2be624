/*
 * Trigger events keep the list of enemies in range, while the frame update runs down the cool-down
 * and fires at the nearest of them. SetupWeapon has to succeed first, as no attack happens without
 * a weapon. The callback given to the weapon closes the circle by calling SetupWeapon again when
 * the shots are gone.
 */
#include "game/gameplay/PlayerAttack.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/components/Collider.h"
#include "game/core/Define.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/PlayerController.h"

namespace game {

void PlayerAttack::SetupWeapon(WEAPON_TYPE type, bool isSetup) {
    PlayerController* player = PlayerController::existing();
    IWeapon* chosen = player ? player->PlayerChooseWeapon(type, isSetup) : nullptr;
    // Assigned even when null, which disarms the player until a later set-up succeeds.
    weapon = chosen;
    if (!chosen) return;
    if (!range) range = GetComponent<engine::SphereCollider>();
    if (range) range->SetRadius(chosen->weaponRange);
    attackTime = chosen->coldown;
    attackCount = chosen->cartridge;
}

void PlayerAttack::RemoveEnemyWhenDead(Enemy* e) {
    const engine::Ref<Enemy> gone(e);
    std::erase_if(enemies, [&gone](const engine::Ref<Enemy>& r) { return r.GetId() == gone.GetId(); });
}

void PlayerAttack::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& body = other.gameObject();
    if (!body.CompareTag(std::string(Define::GAME_TAG::Enemy))) return;
    Enemy* enemy = body.GetComponent<Enemy>();
    if (!enemy || enemy->died) return;
    // Keeps a single entry per enemy when an entry is reported again.
    for (const auto& e : enemies)
        if (e.Get() == enemy) return;
    enemies.emplace_back(enemy);
}

void PlayerAttack::OnTriggerExit(engine::Collider& other) {
    Enemy* enemy = other.gameObject().GetComponent<Enemy>();
    if (enemy) RemoveEnemyWhenDead(enemy);
}

Enemy* PlayerAttack::FindNearest() {
    std::erase_if(enemies, [](const engine::Ref<Enemy>& e) { return !e; });
    if (enemies.empty() || !enemies.front()) return nullptr;
    const engine::Vec3 here = transform().GetPosition();
    Enemy* best = enemies.front().Get();
    float bestDistance = Distance(best->transform().GetPosition(), here);
    for (size_t i = 1; i < enemies.size(); ++i) {
        Enemy* e = enemies[i].Get();
        if (!e) continue;
        const float d = Distance(e->transform().GetPosition(), here);
        if (d < bestDistance) {
            best = e;
            bestDistance = d;
        }
    }
    return best;
}

void PlayerAttack::Update() {
    attackTime -= engine::Time::deltaTime();
    PlayerController* player = PlayerController::existing();
    // The timer goes on falling below 0 while nobody is in range, so an enemy that walks in later
    // is struck without a further wait.
    if (attackTime > 0 || !player || !player->isLive) return;
    Enemy* target = FindNearest();
    if (!target || player->playerState != PlayerController::PLAYER_STATE::HUMAN || !weapon) return;
    // The weapon's own cool-down delays just the first attack; from then on the target decides the
    // pause.
    attackTime = target->IsBoss() ? kBossAttackTime : ATTACK_TIME;
    attackCount -= 1;
    // The weapon may run the callback later, when this component could be gone; the reference lets
    // it find out.
    engine::Ref<PlayerAttack> self(this);
    weapon->Fire(*target, [self] {
        // Three shots count 2, 1, 0 and the gun is put away after the last has been fired. The
        // sword starts at -10 and moves further from 0.
        if (self && self->attackCount == 0) self->SetupWeapon(WEAPON_TYPE::Sword, false);
    });
}

}  // namespace game
