/*
 * Resolves a bullet's contacts. The bullet's tag and the touched body's tag pick one of two cases,
 * player against enemy or enemy against player, and each spawns the hit effect, deals the damage
 * and destroys the bullet. A contact that fits neither case leaves the bullet flying.
 */
#include "game/gameplay/BulletController.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/components/Collider.h"
#include "engine/physics/components/Rigidbody.h"
#include "game/core/Define.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/GameSession.h"
#include "game/gameplay/PlayerController.h"

namespace game {
namespace {

/// The object a collider stands for: the body it rides on, else its own object.
engine::GameObject& BodyOf(engine::Collider& c) {
    // Colliders may sit on child objects, while the tag and the Enemy or PlayerController are
    // looked up on the body's object.
    engine::Rigidbody* body = c.attachedRigidbody();
    return body ? body->gameObject() : c.gameObject();
}

void SpawnEffect(const std::string& path, engine::Vec3 at, engine::Quat rotation) {
    if (path.empty()) return;
    if (engine::GameObject* effect = engine::Resources::Instantiate(path)) {
        effect->transform().SetPosition(at);
        effect->transform().SetRotation(rotation);
    }
}

}  // namespace

void BulletController::OnTriggerEnter(engine::Collider& other) {
    // A destroyed bullet may still get contacts in the same step; this stops it from dealing
    // damage twice.
    if (gameObject().IsDestroyed() || !GameSession::IsPlaying()) return;
    engine::GameObject& body = BodyOf(other);
    const engine::Vec3 here = transform().GetPosition();
    if (gameObject().CompareTag(std::string(Define::GAME_TAG::Player)) &&
        body.CompareTag(std::string(Define::GAME_TAG::Enemy))) {
        Enemy* enemy = body.GetComponent<Enemy>();
        if (!enemy) return;
        const engine::Vec3 to = body.transform().GetPosition() - here;
        // The effect is turned about the vertical axis towards the enemy: an offset along +z gives
        // yaw 0, along +x 90.
        SpawnEffect(hitEffectTemplate, here,
                    engine::Quat::Euler({0, std::atan2(to.x, to.z) * engine::kRad2Deg, 0}));
        enemy->EnemyHit(1, here);
        engine::GameObject::Destroy(&gameObject());
    } else if (gameObject().CompareTag(std::string(Define::GAME_TAG::Enemy)) &&
               body.CompareTag(std::string(Define::GAME_TAG::Player))) {
        PlayerController* player = body.GetComponent<PlayerController>();
        if (!player) return;
        SpawnEffect(hitEffectTemplate, body.transform().GetPosition(), engine::Quat::Identity());
        player->PlayerBeingDamage(1, bulletType);
        engine::GameObject::Destroy(&gameObject());
    }
}

}  // namespace game
