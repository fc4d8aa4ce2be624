#include "game/visuals/EnemyLooks.h"

#include <array>
#include <string_view>

#include "engine/graphics/MeshFilter.h"
#include "game/gameplay/Enemy.h"
#include "game/visuals/BossBuilds.h"
#include "game/visuals/FigureMeshes.h"
#include "game/visuals/HitReaction.h"
#include "game/visuals/Shapes.h"
#include "game/visuals/WeaponLooks.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vec3;

constexpr Vec3 kHead = FigureMeshes::kHead;

// Shares its name with the function below. Once that is declared, a bare Headgear means the
// function; Headgear::Cap still finds the enum, but a variable of this type would need "enum
// Headgear".
enum class Headgear { Cap, Helmet, Headband, Hood, Lamp };

// One row of the table: what sets an ordinary enemy's kind apart. A boss uses neither the uniform
// nor the headgear.
struct KindLook {
    std::string_view name;  // EnemyData::enemyName
    Color uniform;
    Headgear headgear;
};
// Guard must stay first, as it is the fallback for names not listed. A kind with new headgear
// needs a row here, an enumerator and a case in the switch.
constexpr std::array kKinds{
    KindLook{"Guard", {0.36f, 0.43f, 0.6f, 1}, Headgear::Cap},
    KindLook{"Veteran", {0.38f, 0.44f, 0.26f, 1}, Headgear::Helmet},
    KindLook{"Runner", {0.8f, 0.45f, 0.2f, 1}, Headgear::Headband},
    KindLook{"Hunter", {0.45f, 0.28f, 0.58f, 1}, Headgear::Hood},
    KindLook{"Sentry", {0.52f, 0.53f, 0.56f, 1}, Headgear::Lamp},
};

// Matches the whole name exactly, so a misspelt one quietly gets the guard's look. The reference
// points into the constant table and stays valid.
const KindLook& LookOf(const EnemyData& data) {
    for (const KindLook& k : kKinds)
        if (k.name == data.enemyName) return k;
    return kKinds.front();
}

// Scales the colour and leaves alpha alone: the veteran's green {0.38, 0.44, 0.26} by 0.55 becomes
// about {0.21, 0.24, 0.14}.
Color Darker(Color c, float by) {
    return {c.r * by, c.g * by, c.b * by, c.a};
}

void Face(GameObject* gear, Color eyes) {
    Shapes::Shape("Face", gear, PrimitiveType::Box, Shapes::Solid({0.9f, 0.72f, 0.58f, 1}, 0.1f),
                  kHead + Vec3{0, 0.0f, 0.2f}, {0.36f, 0.14f, 0.12f});
    // The face box ends 0.26 m in front of the head's centre and the eyes at 0.27, so they stand
    // 0.01 m proud of it instead of sharing its surface.
    auto eye = Shapes::Flat(eyes);
    Shapes::Shape("EyeL", gear, PrimitiveType::Box, eye, kHead + Vec3{-0.08f, 0.01f, 0.26f},
                  {0.07f, 0.05f, 0.02f});
    Shapes::Shape("EyeR", gear, PrimitiveType::Box, eye, kHead + Vec3{0.08f, 0.01f, 0.26f},
                  {0.07f, 0.05f, 0.02f});
}

void Headgear(GameObject* gear, const KindLook& look) {
    // Ties the helmet, hood and lamp helmet to the uniform's colour; the cap and the headband have
    // fixed colours of their own.
    const Color dark = Darker(look.uniform, 0.55f);
    switch (look.headgear) {
        case Headgear::Cap: {
            auto cap = Shapes::Solid({0.12f, 0.16f, 0.3f, 1}, 0.3f);
            Shapes::Shape("Cap", gear, PrimitiveType::Cylinder, cap, kHead + Vec3{0, 0.18f, 0},
                          {0.54f, 0.14f, 0.54f});
            Shapes::Shape("Peak", gear, PrimitiveType::Box, cap, kHead + Vec3{0, 0.13f, 0.25f},
                          {0.42f, 0.04f, 0.22f});
            Shapes::Shape("Badge", gear, PrimitiveType::Box, Shapes::Solid({0.95f, 0.8f, 0.2f, 1}, 0.8f),
                          kHead + Vec3{0, 0.2f, 0.27f}, {0.08f, 0.07f, 0.02f});
            break;
        }
        case Headgear::Helmet:
            Shapes::Shape("Helmet", gear, PrimitiveType::Sphere, Shapes::Solid(dark, 0.5f),
                          kHead + Vec3{0, 0.07f, 0}, {0.6f, 0.46f, 0.62f});
            Shapes::Shape("Rim", gear, PrimitiveType::Cylinder, Shapes::Solid(dark, 0.5f),
                          kHead + Vec3{0, 0.06f, 0}, {0.64f, 0.03f, 0.66f});
            break;
        case Headgear::Headband:
            Shapes::Shape("Band", gear, PrimitiveType::Torus, Shapes::Solid({0.85f, 0.1f, 0.1f, 1}, 0.3f),
                          kHead + Vec3{0, 0.07f, 0}, {0.64f, 0.5f, 0.64f});
            // Slightly larger than the head (0.52 m against 0.5) but moved up and back, so its
            // front stops at 0.23 m, behind the face's 0.26.
            Shapes::Shape("Hair", gear, PrimitiveType::Sphere, Shapes::Solid({0.25f, 0.15f, 0.08f, 1}),
                          kHead + Vec3{0, 0.1f, -0.03f}, {0.52f, 0.4f, 0.52f});
            break;
        case Headgear::Hood:
            Shapes::Shape("Hood", gear, PrimitiveType::Cone, Shapes::Solid(dark, 0.3f),
                          kHead + Vec3{0, 0.2f, -0.04f}, {0.6f, 0.55f, 0.62f});
            Shapes::Shape("Goggles", gear, PrimitiveType::Box, Shapes::Flat({0.3f, 1.0f, 0.4f, 1}),
                          kHead + Vec3{0, 0.03f, 0.25f}, {0.34f, 0.07f, 0.04f});
            break;
        case Headgear::Lamp:
            Shapes::Shape("Helmet", gear, PrimitiveType::Cylinder, Shapes::Solid(dark, 0.6f),
                          kHead + Vec3{0, 0.2f, 0}, {0.52f, 0.22f, 0.52f});
            Shapes::Shape("Lamp", gear, PrimitiveType::Sphere, Shapes::Flat({1.0f, 0.2f, 0.15f, 1}),
                          kHead + Vec3{0, 0.36f, 0}, Vec3::One() * 0.14f);
            break;
    }
}

// Each build's figure, in BossBuild's order: its scale (the outline) and its shadow, metres across.
struct BossLook {
    BossBuild build;
    Vec3 scale;
    float shadow;
};
constexpr std::array kBosses{
    BossLook{BossBuild::Brute, {1.6f, 1.3f, 1.5f}, 2.3f},
    BossLook{BossBuild::Stalker, {1.05f, 1.5f, 1.05f}, 1.7f},
    BossLook{BossBuild::Phantom, {1.3f, 1.35f, 1.3f}, 2.0f},
};

const BossLook& BossLookOf(std::string_view kindName) {
    return kBosses[static_cast<size_t>(BossBuildOf(kindName))];
}

void BruteGear(GameObject* gear, Color colour) {
    const auto plate = Shapes::Solid(Darker(colour, 0.5f), 0.7f);
    auto gold = Shapes::Solid({1.0f, 0.78f, 0.22f, 1}, 0.85f);
    Face(gear, {1.0f, 0.15f, 0.1f, 1});
    Shapes::Shape("Helmet", gear, PrimitiveType::Sphere, plate, kHead + Vec3{0, 0.08f, 0},
                  {0.6f, 0.46f, 0.62f});
    Shapes::Shape("HornL", gear, PrimitiveType::Cone, gold, kHead + Vec3{-0.24f, 0.3f, 0},
                  {0.15f, 0.5f, 0.15f}, {0, 0, 35});
    Shapes::Shape("HornR", gear, PrimitiveType::Cone, gold, kHead + Vec3{0.24f, 0.3f, 0},
                  {0.15f, 0.5f, 0.15f}, {0, 0, -35});
    for (float x : {-0.44f, 0.44f}) {
        Shapes::Shape("Pauldron", gear, PrimitiveType::Sphere, gold, {x, 1.3f, 0}, {0.36f, 0.26f, 0.4f});
        Shapes::Shape("Spike", gear, PrimitiveType::Cone, plate, {x, 1.45f, 0}, {0.1f, 0.22f, 0.1f});
    }
    Shapes::Shape("Breastplate", gear, PrimitiveType::Box, plate, {0, 1.05f, 0.2f}, {0.5f, 0.4f, 0.1f});
    Shapes::Shape("Belt", gear, PrimitiveType::Torus, gold, {0, 0.72f, 0}, {0.7f, 0.6f, 0.56f});
}

void StalkerGear(GameObject* gear, Color colour) {
    const Color dark = Darker(colour, 0.45f);
    Face(gear, {0.06f, 0.05f, 0.08f, 1});
    Shapes::Shape("Coat", gear, PrimitiveType::Cone, Shapes::Solid(dark, 0.3f), {0, 0.62f, -0.02f},
                  {0.86f, 1.2f, 0.7f});
    Shapes::Shape("Hood", gear, PrimitiveType::Cone, Shapes::Solid(dark, 0.3f),
                  kHead + Vec3{0, 0.26f, -0.05f}, {0.62f, 0.8f, 0.64f});
    Shapes::Shape("Goggles", gear, PrimitiveType::Box, Shapes::Flat({0.3f, 1.0f, 0.4f, 1}),
                  kHead + Vec3{0, 0.03f, 0.25f}, {0.36f, 0.08f, 0.05f});
    Shapes::Shape("Quiver", gear, PrimitiveType::Cylinder, Shapes::Solid({0.36f, 0.24f, 0.14f, 1}, 0.2f),
                  {0.1f, 1.2f, -0.28f}, {0.16f, 0.8f, 0.16f}, {0, 0, 25});
}

void PhantomGear(GameObject* gear, Color colour) {
    const auto cloak = Shapes::Solid(Darker(colour, 0.4f), 0.4f);
    Shapes::Shape("Cloak", gear, PrimitiveType::Cone, cloak, {0, 0.72f, 0}, {1.05f, 1.5f, 1.05f});
    Shapes::Shape("Cowl", gear, PrimitiveType::Sphere, cloak, kHead + Vec3{0, 0.04f, -0.04f},
                  {0.62f, 0.6f, 0.6f});
    Shapes::Shape("Mask", gear, PrimitiveType::Sphere, Shapes::Solid({0.93f, 0.92f, 0.88f, 1}, 0.6f),
                  kHead + Vec3{0, 0, 0.12f}, {0.4f, 0.46f, 0.3f});
    auto eye = Shapes::Flat({1.0f, 0.15f, 0.35f, 1});
    for (float x : {-0.08f, 0.08f})
        Shapes::Shape("Eye", gear, PrimitiveType::Box, eye, kHead + Vec3{x, 0.03f, 0.27f},
                      {0.08f, 0.04f, 0.02f});
    Shapes::Shape("Halo", gear, PrimitiveType::Torus, Shapes::Flat({0.75f, 0.5f, 1.0f, 1}),
                  kHead + Vec3{0, 0.42f, 0}, {0.5f, 0.5f, 0.5f});
    for (float x : {-0.55f, 0.55f})
        Shapes::Shape("Wisp", gear, PrimitiveType::Sphere, Shapes::Flat({0.7f, 0.45f, 1.0f, 1}),
                      {x, 0.95f, 0.1f}, Vec3::One() * 0.16f);
}

void BossGear(GameObject* gear, const BossLook& look, Color colour) {
    switch (look.build) {
        case BossBuild::Brute:
            BruteGear(gear, colour);
            break;
        case BossBuild::Stalker:
            StalkerGear(gear, colour);
            break;
        case BossBuild::Phantom:
            PhantomGear(gear, colour);
            break;
    }
}

}  // namespace

void EnemyLooks::Dress(Enemy& enemy, GameObject* model, const EnemyData& data, std::string_view kindName,
                       Color bossColour) {
    const bool boss = data.revolution == ENEMY_REVOLUTION::BOSS;
    const KindLook& look = LookOf(data);
    const BossLook& bossLook = BossLookOf(kindName);
    const Vec3 scale = boss ? bossLook.scale : Vec3::One();
    model->transform().SetLocalScale(scale);
    GameObject* body = Shapes::MeshShape("Body", model, FigureMeshes::Standing(),
                                         Shapes::Solid(boss ? bossColour : look.uniform, 0.35f));
    enemy.skinMesh = body->GetComponent<engine::MeshFilter>();
    enemy.dieMesh = FigureMeshes::Lying();

    // The headgear and the face go with the accessory, hidden at death with the gun; the lying figure
    // is all that is left.
    GameObject* gear = Shapes::Node("Accessory", model);
    if (boss) {
        BossGear(gear, bossLook, bossColour);
    } else {
        Face(gear, {0.06f, 0.05f, 0.08f, 1});
        Headgear(gear, look);
    }
    enemy.phukienObject = gear;

    // Carried at the right hip, its muzzle where the bullets start, wherever the figure's scale puts it.
    const Vec3 hip{0.3f, 1.1f, 0.45f};
    GameObject* gun = Shapes::Node("Gun", model, {hip.x / scale.x, hip.y / scale.y, hip.z / scale.z});
    WeaponLooks::EnemyGun(gun, boss);
    enemy.gunObject = gun;

    Shapes::SoftShadow(&enemy.gameObject(), boss ? bossLook.shadow : 1.5f);
    GameObject* blood = Shapes::Node("Blood", &enemy.gameObject(), {0, 0.012f, 0});
    auto red = Shapes::Solid({0.42f, 0.02f, 0.03f, 1}, 0.8f);
    Shapes::Shape("Pool", blood, PrimitiveType::Disc, red, {0.05f, 0, -0.2f}, {1.5f, 1, 1.1f});
    Shapes::Shape("Splash", blood, PrimitiveType::Disc, red, {-0.45f, 0.001f, 0.35f}, {0.6f, 1, 0.5f});
    Shapes::Shape("Drop", blood, PrimitiveType::Disc, red, {0.55f, 0.001f, 0.5f}, {0.28f, 1, 0.25f});
    blood->SetActive(false);  // shown at death, when the game allows it
    enemy.BloodObject = blood;
    auto* hit = enemy.gameObject().AddComponent<HitReaction>();
    hit->health = [self = engine::Ref<Enemy>(&enemy)] { return self ? self->currentHealth : 0; };
    hit->figure = model;
}

}  // namespace game
