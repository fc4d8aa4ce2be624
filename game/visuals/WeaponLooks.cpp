/*
 * Assembles each weapon from primitive shapes hung under a holder node. Sword and Gun pick a row
 * of a constant table by level and derive part positions from its lengths, while EnemyGun has one
 * fixed layout and a scale factor. Nothing is removed first, so a second call on the same holder
 * adds another weapon on top of the old one.
 */
#include "game/visuals/WeaponLooks.h"

#include <algorithm>
#include <array>

#include "game/visuals/Shapes.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vec3;

struct SwordLook {
    float blade;  // metres
    float width;
    Color guard;
};
constexpr std::array kSwords{
    SwordLook{0.55f, 0.07f, {0.35f, 0.22f, 0.12f, 1}},  // tanto: short, a wooden guard
    SwordLook{0.95f, 0.06f, {0.85f, 0.65f, 0.2f, 1}},   // katana: a gold guard
    SwordLook{1.3f, 0.07f, {0.75f, 0.15f, 0.15f, 1}},   // nodachi: long, a red guard
};

struct GunLook {
    float length, height;
    Color body;
    bool drum, stock;
};
constexpr std::array kGuns{
    GunLook{0.32f, 0.12f, {0.18f, 0.18f, 0.2f, 1}, false, false},  // pistol
    GunLook{0.38f, 0.13f, {0.45f, 0.45f, 0.5f, 1}, true, false},   // revolver
    GunLook{0.62f, 0.12f, {0.22f, 0.25f, 0.2f, 1}, false, true},   // carbine
    GunLook{0.46f, 0.16f, {0.8f, 0.82f, 0.86f, 1}, true, false},   // magnum: chrome
};

}  // namespace

void WeaponLooks::Sword(engine::GameObject* holder, int level) {
    // The row index is the level, held within the table: level -1 takes row 0 and level 5 takes
    // row 2.
    const SwordLook& look =
        kSwords[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(kSwords.size()) - 1))];
    auto steel = Shapes::Solid({0.9f, 0.92f, 0.96f, 1}, 0.9f);
    // Held up at an angle, ready to strike, rather than levelled like a lance.
    GameObject* held = Shapes::Node("Held", holder, {}, {-35, 0, 0});
    // Cylinders stand along y; the 90-degree turn about x lays them along z, which is why the
    // length is the y scale.
    Shapes::Shape("Hilt", held, PrimitiveType::Cylinder, Shapes::Solid({0.12f, 0.1f, 0.1f, 1}),
                  {0, 0, -0.05f}, {0.06f, 0.22f, 0.06f}, {90, 0, 0});
    Shapes::Shape("Guard", held, PrimitiveType::Cylinder, Shapes::Solid(look.guard, 0.6f), {0, 0, 0.07f},
                  {0.16f, 0.03f, 0.16f}, {90, 0, 0});
    // Centring at 0.09 plus half the length pins the near end at 0.09 m: a katana's blade runs
    // from 0.09 to 1.04 m.
    Shapes::Shape("Blade", held, PrimitiveType::Box, steel, {0, 0, 0.09f + look.blade / 2},
                  {0.02f, look.width, look.blade});
}

void WeaponLooks::Gun(engine::GameObject* holder, int level) {
    const GunLook& look =
        kGuns[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(kGuns.size()) - 1))];
    auto body = Shapes::Solid(look.body, 0.7f);
    auto grip = Shapes::Solid({0.3f, 0.18f, 0.1f, 1});
    // The muzzle sits at the holder's +0.45 m, so the barrel ends there.
    const float front = 0.45f, back = front - look.length;
    // A pistol has its back at 0.13 and its centre at 0.29; longer guns grow backwards, the
    // carbine to -0.17.
    Shapes::Shape("Body", holder, PrimitiveType::Box, body, {0, 0, (front + back) / 2},
                  {0.09f, look.height, look.length});
    Shapes::Shape("Grip", holder, PrimitiveType::Box, grip, {0, -0.12f, back + 0.07f}, {0.08f, 0.16f, 0.09f},
                  {-15, 0, 0});
    if (look.drum)
        Shapes::Shape("Drum", holder, PrimitiveType::Cylinder, body, {0, 0, back + 0.16f},
                      {0.15f, 0.12f, 0.15f}, {90, 0, 0});
    // The carbine's stock spans -0.42 to -0.16 m, overlapping the body's rear by 1 cm so that no
    // gap shows.
    if (look.stock)
        Shapes::Shape("Stock", holder, PrimitiveType::Box, grip, {0, -0.03f, back - 0.12f},
                      {0.08f, 0.12f, 0.26f});
}

void WeaponLooks::EnemyGun(engine::GameObject* holder, bool heavy) {
    const float scale = heavy ? 1.4f : 1;
    auto metal = Shapes::Solid({0.12f, 0.12f, 0.14f, 1}, 0.6f);
    Shapes::Shape("Body", holder, PrimitiveType::Box, metal, {0, 0, 0}, Vec3{0.11f, 0.13f, 0.42f} * scale);
    // Forward offsets are multiplied as well as sizes, so the parts still meet on a heavy gun; the
    // small height offsets stay fixed.
    Shapes::Shape("Barrel", holder, PrimitiveType::Cylinder, metal, {0, 0.02f, 0.26f * scale},
                  Vec3{0.05f, 0.2f, 0.05f} * scale, {90, 0, 0});
    Shapes::Shape("Stock", holder, PrimitiveType::Box, Shapes::Solid({0.32f, 0.2f, 0.12f, 1}),
                  {0, -0.03f, -0.26f * scale}, Vec3{0.09f, 0.12f, 0.16f} * scale);
}

}  // namespace game
