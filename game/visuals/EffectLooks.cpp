#include "game/visuals/EffectLooks.h"

#include <cmath>
#include <vector>

#include "engine/physics/components/Rigidbody.h"
#include "game/visuals/Pulse.h"
#include "game/visuals/Shapes.h"
#include "game/visuals/Streak.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::PrimitiveType;
using engine::Vec3;

/// A flat crescent in the floor plane, 0.7 to 1.15 m from its centre, 150 degrees wide around +z,
/// fading out at both tips: the trace of a sword's swing.
std::shared_ptr<const Mesh> SlashArc() {
    // Built on the first call and shared by every slash after it, hence const: a slash's own size
    // and fade belong on its node and its material, not in these vertices.
    static const std::shared_ptr<const Mesh> mesh = [] {
        constexpr int kSteps = 16;
        std::vector<Vec3> vertices;
        std::vector<Color> colours;
        std::vector<uint32_t> triangles;
        // The end is included, so 16 steps make 17 pairs of vertices and 32 triangles.
        for (int i = 0; i <= kSteps; ++i) {
            const float t = static_cast<float>(i) / kSteps;
            // Sine on x and cosine on z put angle 0 on +z: i = 0 gives -75 degrees, i = 8 straight
            // ahead, i = 16 gives +75.
            const float angle = (-75 + 150 * t) * engine::kDeg2Rad;
            const Vec3 out{std::sin(angle), 0, std::cos(angle)};
            // Thickest in the middle of the swing.
            const float thick = 0.2f + 0.25f * std::sin(t * engine::kPi);
            // Inner vertex first, then outer, so pair i sits at indices 2i and 2i + 1; the
            // triangles below rely on this order. The outer edge runs from 0.9 m at the tips to
            // 1.15 m in the middle.
            vertices.push_back(out * 0.7f);
            vertices.push_back(out * (0.7f + thick));
            // Zero at the tips and full in the middle; the inner edge gets half of it, so the arc
            // is brightest along its outer rim.
            const float alpha = std::sin(t * engine::kPi);
            colours.insert(colours.end(), {Color{1, 1, 1, alpha * 0.5f}, Color{1, 1, 1, alpha}});
            if (i > 0) {
                const auto a = static_cast<uint32_t>(2 * i);
                // Joins this pair to the one before, wound clockwise seen from above so that the
                // arc faces up. For i = 1, a is 2 and the triangles are 0, 1, 3 and 0, 3, 2.
                triangles.insert(triangles.end(), {a - 2, a - 1, a + 1, a - 2, a + 1, a});
            }
        }
        auto arc = std::make_shared<Mesh>();
        arc->SetVertices(vertices);
        arc->SetColors(colours);
        arc->SetTriangles(std::move(triangles));
        return std::shared_ptr<const Mesh>(std::move(arc));
    }();
    return mesh;
}

/// A Pulse on `node` that fades `materials` and grows it.
Pulse* Animate(GameObject* node, float duration, float from, float to,
               std::vector<std::shared_ptr<engine::Material>> materials) {
    // The Pulse is returned so that a caller can set what the arguments leave out, as Heal does
    // with rise and SeenMarker with endAlpha.
    auto* pulse = node->AddComponent<Pulse>();
    pulse->duration = duration;
    pulse->startScale = from;
    pulse->endScale = to;
    pulse->materials = std::move(materials);
    return pulse;
}

}  // namespace

void EffectLooks::Bullet(GameObject* bullet, bool playerSide) {
    const Color glow = playerSide ? Color{0.3f, 0.9f, 1.0f, 1} : Color{1.0f, 0.5f, 0.12f, 1};
    GameObject* model = Shapes::Node("Model", bullet);
    // The body is looked up here, once, so the bullet needs its Rigidbody before it is dressed.
    model->AddComponent<Streak>()->body = bullet->GetComponent<engine::Rigidbody>();
    Shapes::Shape("Core", model, PrimitiveType::Sphere, Shapes::Flat({1, 1, 0.9f, 1}), {},
                  Vec3::One() * 0.16f);
    // A quarter turn about x lays the upright capsule along z, and its centre 0.3 m back makes it
    // trail behind the core.
    Shapes::Shape("Trail", model, PrimitiveType::Capsule, Shapes::Flat({glow.r, glow.g, glow.b, 0.7f}),
                  {0, 0, -0.3f}, {0.12f, 0.32f, 0.12f}, {90, 0, 0});
    // The floor under a shot lights up, so a shot reads even where the camera sees it from above.
    Shapes::Shape("Glow", bullet, PrimitiveType::SoftDisc, Shapes::Flat({glow.r, glow.g, glow.b, 0.45f}),
                  {0, -1.05f, 0}, {0.9f, 1, 0.9f});
}

void EffectLooks::Hit(GameObject* effect) {
    // Two materials, because the burst fades in 0.22 s and the ring in 0.3 s, each under its own
    // Pulse.
    auto flash = Shapes::Flat({1.0f, 0.85f, 0.35f, 0.9f}), ring = Shapes::Flat({1.0f, 0.5f, 0.15f, 0.8f});
    GameObject* burst = Shapes::Shape("Burst", effect, PrimitiveType::Sphere, flash, {}, Vec3::One() * 0.8f);
    Animate(burst, 0.22f, 0.3f, 1.1f, {flash});
    GameObject* wave = Shapes::Shape("Ring", effect, PrimitiveType::Torus, ring, {}, {1.2f, 0.4f, 1.2f});
    Animate(wave, 0.3f, 0.4f, 1.6f, {ring});
}

void EffectLooks::KillBurst(GameObject* effect) {
    constexpr Vec3 kChest{0, 1.0f, 0};
    auto flash = Shapes::Flat({1.0f, 0.95f, 0.7f, 0.95f}), ring = Shapes::Flat({1.0f, 0.35f, 0.15f, 0.85f});
    Animate(Shapes::Shape("Flash", effect, PrimitiveType::Sphere, flash, kChest, Vec3::One()), 0.25f, 0.4f,
            1.9f, {flash});
    Animate(Shapes::Shape("Ring", effect, PrimitiveType::Torus, ring, {0, 0.05f, 0}, {1.4f, 0.3f, 1.4f}),
            0.35f, 0.4f, 2.2f, {ring});
    // Shards all round, alternating colours and speeds, so the burst reads from above at any angle.
    constexpr int kShards = 10;
    const Color colours[] = {{1.0f, 0.9f, 0.4f, 1}, {1.0f, 0.45f, 0.2f, 1}, {1, 1, 1, 1}};
    for (int i = 0; i < kShards; ++i) {
        const float angle = (360.0f / kShards * i + 12) * engine::kDeg2Rad;
        const float speed = i % 2 ? 4.5f : 6.0f;
        auto shardColour = Shapes::Flat(colours[i % 3]);
        GameObject* shard = Shapes::Shape("Shard", effect, PrimitiveType::Box, shardColour, kChest,
                                          Vec3::One() * 0.16f, {35.0f * i, 20.0f * i, 0});
        Animate(shard, 0.4f, 1, 0.35f, {shardColour})->drift =
            Vec3{std::sin(angle), 0.4f, std::cos(angle)} * speed;
    }
}

void EffectLooks::MuzzleFlash(GameObject* effect) {
    auto core = Shapes::Flat({1.0f, 0.97f, 0.8f, 1}), flame = Shapes::Flat({1.0f, 0.65f, 0.15f, 0.9f}),
         glow = Shapes::Flat({1.0f, 0.75f, 0.3f, 0.55f});
    Animate(Shapes::Shape("Core", effect, PrimitiveType::Sphere, core, {0, 0, 0.1f}, Vec3::One() * 0.5f),
            0.12f, 0.7f, 1.3f, {core});
    Animate(Shapes::Shape("Flame", effect, PrimitiveType::Cone, flame, {0, 0, 0.45f}, {0.45f, 0.8f, 0.45f},
                          {90, 0, 0}),
            0.12f, 0.6f, 1.2f, {flame});
    // The floor lights up under the shot, which is what the camera above sees best.
    Animate(Shapes::Shape("Glow", effect, PrimitiveType::SoftDisc, glow, {0, -1.05f, 0.4f}, {2.4f, 1, 2.4f}),
            0.15f, 0.8f, 1.2f, {glow});
}

void EffectLooks::Tracer(GameObject* effect) {
    auto line = Shapes::Flat({1.0f, 0.97f, 0.75f, 1}), halo = Shapes::Flat({1.0f, 0.7f, 0.25f, 0.4f});
    Animate(Shapes::Shape("Line", effect, PrimitiveType::Box, line, {0, 0, 0.5f}, {0.08f, 0.08f, 1}), 0.18f,
            1, 1, {line});
    Animate(Shapes::Shape("Halo", effect, PrimitiveType::Box, halo, {0, 0, 0.5f}, {0.26f, 0.26f, 1}), 0.18f,
            1, 1, {halo});
}

void EffectLooks::Slash(GameObject* effect) {
    auto white = Shapes::Flat({1, 1, 1, 0.95f});
    GameObject* arc = Shapes::MeshShape("Arc", effect, SlashArc(), white);
    Animate(arc, 0.25f, 0.75f, 1.25f, {white});
}

void EffectLooks::Heal(GameObject* effect) {
    auto disc = Shapes::Flat({0.3f, 1.0f, 0.45f, 0.6f});
    GameObject* glow = Shapes::Shape("Glow", effect, PrimitiveType::SoftDisc, disc, {0, 0.03f, 0}, {2, 1, 2});
    Animate(glow, 0.8f, 0.6f, 1.3f, {disc});
    const Vec3 places[] = {{0, 1.2f, 0}, {-0.45f, 0.8f, 0.1f}, {0.45f, 0.9f, -0.1f}};
    for (const Vec3& at : places) {
        auto green = Shapes::Flat({0.35f, 1.0f, 0.4f, 1});
        GameObject* cross = Shapes::Node("Cross", effect, at);
        Shapes::Shape("Bar", cross, PrimitiveType::Box, green, {}, {0.3f, 0.09f, 0.09f});
        Shapes::Shape("Post", cross, PrimitiveType::Box, green, {}, {0.09f, 0.3f, 0.09f});
        Animate(cross, 0.9f, 0.5f, 1, {green})->drift = {0, 1.2f, 0};
    }
}

void EffectLooks::SeenMarker(GameObject* marker) {
    auto red = Shapes::Flat({1.0f, 0.12f, 0.1f, 1});
    GameObject* mark = Shapes::Node("Mark", marker, {0, 2.55f, 0});
    // Set 0.05 m back so that the red stroke and dot stand out in front of it.
    Shapes::Shape("Backing", mark, PrimitiveType::Sphere, Shapes::Flat({1, 1, 1, 1}), {0, 0.08f, -0.05f},
                  {0.45f, 0.75f, 0.12f});
    Shapes::Shape("Stroke", mark, PrimitiveType::Capsule, red, {0, 0.2f, 0}, {0.13f, 0.18f, 0.13f});
    Shapes::Shape("Dot", mark, PrimitiveType::Sphere, red, {0, -0.16f, 0}, Vec3::One() * 0.14f);
    // The marker pops up in 0.18 s and stays solid: no materials are given to fade, and the end
    // alpha is 1.
    Animate(mark, 0.18f, 0.2f, 1, {})->endAlpha = 1;
}

GameObject* EffectLooks::Shield(GameObject* player) {
    // 2.3 m across and centred 1 m up, the bubble spans -0.15 to 2.15 m, enough to enclose the
    // 1.87 m figure.
    GameObject* shield =
        Shapes::Shape("Shield", player, PrimitiveType::Sphere,
                      Shapes::Glass({0.35f, 0.7f, 1.0f, 0.25f}, 0.9f), {0, 1, 0}, Vec3::One() * 2.3f);
    shield->SetActive(false);
    return shield;
}

GameObject* EffectLooks::Revival(GameObject* player) {
    GameObject* revival = Shapes::Node("RevivalEffect", player);
    Shapes::Shape("Glow", revival, PrimitiveType::SoftDisc, Shapes::Flat({1, 0.9f, 0.4f, 0.7f}),
                  {0, 0.03f, 0}, {2.6f, 1, 2.6f});
    Shapes::Shape("Pillar", revival, PrimitiveType::Cylinder, Shapes::Flat({1, 0.95f, 0.6f, 0.22f}),
                  {0, 1.2f, 0}, {1.2f, 2.4f, 1.2f});
    // Glow and pillar share this parent, so one switch shows or hides both.
    revival->SetActive(false);
    return revival;
}

}  // namespace game
