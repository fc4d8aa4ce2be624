/*
 * Splits a sword attack in two: Fire handles the player's turn, animation and sound, then starts
 * Strike, which waits out the swing before it touches the enemy.
 */
#include "game/gameplay/WeaponSwordController.h"

#include "engine/core/SceneManager.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/PlayerController.h"
#include "game/services/audio/SoundManager.h"

namespace game {

namespace {
constexpr float kSwingSeconds = 0.1f;
}

void WeaponSwordController::Fire(Enemy& target, std::function<void()> callback) {
    if (PlayerController* player = PlayerController::existing()) {
        player->AttackBySword(target.transform());
        player->PlayAttackAnim();
    }
    SoundManager::instance()->PlaySwordAttack();
    StartCoroutine(Strike(engine::Ref<Enemy>(&target), std::move(callback)));
}

engine::Routine WeaponSwordController::Strike(engine::Ref<Enemy> target, std::function<void()> callback) {
    co_await engine::WaitForSeconds{kSwingSeconds};
    // An enemy destroyed during the swing gets neither effect nor hit, but the callback below
    // still runs.
    if (Enemy* enemy = target.Get()) {
        if (!knifeEffect.empty() && enemy->_attackedTranform)
            if (engine::GameObject* effect = engine::Resources::Instantiate(knifeEffect)) {
                effect->transform().SetPosition(enemy->_attackedTranform->GetPosition());
                if (character) effect->transform().SetRotation(character->GetRotation());
            }
        // Passes the position of the character, not of the enemy; the weapon's own stands in when
        // no character is set.
        enemy->EnemyHit(1, character ? character->GetPosition() : transform().GetPosition());
    }
    if (callback) callback();
}

}  // namespace game
