#include "game/scenes/GameplayTemplates.h"

#include <array>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/graphics/Light.h"
#include "engine/physics/components/Rigidbody.h"
#include "engine/physics/components/SphereCollider.h"
#include "game/core/Define.h"
#include "game/gameplay/BulletController.h"
#include "game/gameplay/PhysicsLayers.h"
#include "game/gameplay/PlayExplosionSFX.h"
#include "game/gameplay/PlayShootSFX.h"
#include "game/gameplay/SelfDestruct.h"
#include "game/scenes/WorldVisuals.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kBulletCore = 0.08f;   // the solid core walls stop
constexpr float kBulletReach = 0.25f;  // the trigger that hits bodies

// A bullet of one side: a dynamic body whose solid core walls stop, a trigger around it that meets the
// other side's bodies, its shot sound, and a lifetime for bullets that hit nothing.
GameObject* Bullet(const std::string& name, std::string_view side, int hitLayer, BULLET_TYPE type,
                   engine::Color color) {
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
    WorldVisuals::Shape("Model", bullet, engine::PrimitiveType::Sphere, WorldVisuals::Solid(color, false), {},
                        Vec3::One() * 0.2f);
    return bullet;
}

// A short-lived effect: a shape that removes itself after two seconds.
GameObject* Effect(const std::string& name, engine::PrimitiveType shape, engine::Color color, Vec3 scale) {
    GameObject* effect = GameObject::Create(name);
    effect->AddComponent<SelfDestruct>();
    WorldVisuals::Shape("Model", effect, shape, WorldVisuals::Glass(color), {0, 1, 0}, scale);
    return effect;
}

struct LightSetup {
    const char* path;
    engine::Color color;
    float intensity;
};
constexpr std::array kLights = {
    LightSetup{"Lights/Day", {1.0f, 0.97f, 0.9f, 1}, 1.0f},
    LightSetup{"Lights/Dusk", {1.0f, 0.7f, 0.5f, 1}, 0.7f},
    LightSetup{"Lights/Night", {0.55f, 0.65f, 1.0f, 1}, 0.45f},
};

}  // namespace

void GameplayTemplates::Register() {
    engine::Resources::Register(PlayerBullet, [] {
        return Bullet("PlayerBullet", Define::GAME_TAG::Player, PhysicsLayers::PlayerBullet,
                      BULLET_TYPE::PLAYER, {0.3f, 0.8f, 1, 1});
    });
    engine::Resources::Register(EnemyBullet, [] {
        return Bullet("EnemyBullet", Define::GAME_TAG::Enemy, PhysicsLayers::EnemyBullet, BULLET_TYPE::ENEMY,
                      {1, 0.4f, 0.1f, 1});
    });
    engine::Resources::Register(HitEffect, [] {
        GameObject* hit =
            Effect("Hit", engine::PrimitiveType::Sphere, {1, 0.8f, 0.3f, 0.8f}, Vec3::One() * 0.5f);
        hit->AddComponent<PlayExplosionSFX>();
        return hit;
    });
    engine::Resources::Register(SlashEffect, [] {
        return Effect("Slash", engine::PrimitiveType::Disc, {1, 1, 1, 0.7f}, {1.6f, 1, 1.6f});
    });
    engine::Resources::Register(HealEffect, [] {
        return Effect("Heal", engine::PrimitiveType::SoftDisc, {0.3f, 1, 0.4f, 0.7f}, {1.5f, 1, 1.5f});
    });
    engine::Resources::Register(SeenMarker, [] {
        GameObject* marker =
            Effect("Seen", engine::PrimitiveType::Sphere, {1, 0.1f, 0.1f, 0.9f}, Vec3::One() * 0.3f);
        marker->transform().GetChild(0)->SetLocalPosition({0, 2.4f, 0});
        return marker;
    });
    for (const LightSetup& setup : kLights)
        engine::Resources::Register(setup.path, [setup] {
            GameObject* node =
                GameObject::Create(std::string(setup.path).substr(std::string(setup.path).find('/') + 1));
            node->transform().SetLocalRotation(engine::Quat::Euler({50, 30, 0}));
            auto* light = node->AddComponent<engine::Light>();
            light->color = setup.color;
            light->intensity = setup.intensity;
            return node;
        });
}

}  // namespace game
