#include "game/scenes/GameplayTemplates.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/physics/components/Rigidbody.h"
#include "engine/physics/components/SphereCollider.h"
#include "game/core/Define.h"
#include "game/gameplay/BulletController.h"
#include "game/gameplay/PhysicsLayers.h"
#include "game/gameplay/PlayExplosionSFX.h"
#include "game/gameplay/PlayShootSFX.h"
#include "game/gameplay/SelfDestruct.h"
#include "game/visuals/EffectLooks.h"
#include "game/visuals/LightingLooks.h"

namespace game {
namespace {

using engine::GameObject;

constexpr float kBulletCore = 0.08f;   // the solid core walls stop
constexpr float kBulletReach = 0.25f;  // the trigger that hits bodies

// A bullet of one side: a dynamic body whose solid core walls stop, a trigger around it that meets the
// other side's bodies, its shot sound, and a lifetime for bullets that hit nothing.
GameObject* Bullet(const std::string& name, std::string_view side, int hitLayer, BULLET_TYPE type) {
    GameObject* bullet = GameObject::Create(name);
    bullet->tag = std::string(side);
    bullet->layer = PhysicsLayers::BulletBody;
    bullet->AddComponent<engine::Rigidbody>()->mass = 0.01f;
    bullet->AddComponent<engine::SphereCollider>()->SetRadius(kBulletCore);
    auto* controller = bullet->AddComponent<BulletController>();
    controller->bulletType = type;
    controller->hitEffectTemplate = GameplayTemplates::HitEffect;
    bullet->AddComponent<PlayShootSFX>();
    bullet->AddComponent<SelfDestruct>();
    GameObject* reach = GameObject::Create("Hit");
    reach->transform().SetParent(&bullet->transform(), false);
    reach->layer = hitLayer;
    auto* trigger = reach->AddComponent<engine::SphereCollider>();
    trigger->SetRadius(kBulletReach);
    trigger->SetTrigger(true);
    EffectLooks::Bullet(bullet, side == Define::GAME_TAG::Player);
    return bullet;
}

// A short-lived effect that removes itself after two seconds, in a look of EffectLooks.
GameObject* Effect(const std::string& name, void (*look)(GameObject*)) {
    GameObject* effect = GameObject::Create(name);
    effect->AddComponent<SelfDestruct>();
    look(effect);
    return effect;
}

}  // namespace

void GameplayTemplates::Register() {
    engine::Resources::Register(PlayerBullet, [] {
        return Bullet("PlayerBullet", Define::GAME_TAG::Player, PhysicsLayers::PlayerBullet,
                      BULLET_TYPE::PLAYER);
    });
    engine::Resources::Register(EnemyBullet, [] {
        return Bullet("EnemyBullet", Define::GAME_TAG::Enemy, PhysicsLayers::EnemyBullet, BULLET_TYPE::ENEMY);
    });
    engine::Resources::Register(HitEffect, [] {
        GameObject* hit = Effect("Hit", EffectLooks::Hit);
        hit->AddComponent<PlayExplosionSFX>();
        return hit;
    });
    engine::Resources::Register(SlashEffect, [] { return Effect("Slash", EffectLooks::Slash); });
    engine::Resources::Register(MuzzleFlash, [] { return Effect("MuzzleFlash", EffectLooks::MuzzleFlash); });
    engine::Resources::Register(Tracer, [] { return Effect("Tracer", EffectLooks::Tracer); });
    engine::Resources::Register(HealEffect, [] { return Effect("Heal", EffectLooks::Heal); });
    engine::Resources::Register(SeenMarker, [] { return Effect("Seen", EffectLooks::SeenMarker); });
    LightingLooks::Register();
}

}  // namespace game
