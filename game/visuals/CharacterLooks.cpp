#include "game/visuals/CharacterLooks.h"

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "engine/graphics/MeshRenderer.h"
#include "game/visuals/FigureMeshes.h"
#include "game/visuals/Shapes.h"
#include "game/visuals/SquareToTheMap.h"
#include "game/visuals/ThemeMeshes.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vec3;

constexpr Color kSkin{0.93f, 0.76f, 0.62f, 1};
// Taken from the figure mesh, so the parts placed around the head follow it if its centre is
// changed there.
constexpr Vec3 kHead = FigureMeshes::kHead;

// Accessories, built in the rig's metres around the head (centre kHead, 0.5 across); +z is forward.
void Scarf(GameObject* a) {
    auto red = Shapes::Solid({0.85f, 0.1f, 0.12f, 1}, 0.3f);
    Shapes::Shape("Wrap", a, PrimitiveType::Torus, red, {0, 1.37f, 0}, {0.66f, 0.9f, 0.6f});
    // The tails hang behind the neck, at negative z; their lengths and tilts differ so that they
    // read as two loose ends.
    Shapes::Shape("TailL", a, PrimitiveType::Box, red, {-0.08f, 1.15f, -0.3f}, {0.1f, 0.42f, 0.04f},
                  {-25, 0, 8});
    Shapes::Shape("TailR", a, PrimitiveType::Box, red, {0.07f, 1.1f, -0.32f}, {0.1f, 0.48f, 0.04f},
                  {-30, 0, -6});
}

void StrawHat(GameObject* a) {
    auto straw = Shapes::Solid({0.88f, 0.74f, 0.43f, 1}, 0.1f);
    Shapes::Shape("Brim", a, PrimitiveType::Cylinder, straw, kHead + Vec3{0, 0.17f, 0},
                  {1.05f, 0.03f, 1.05f});
    // The crown is 0.26 high and centred 0.3 above the head centre, which puts its base at 0.17,
    // level with the brim.
    Shapes::Shape("Crown", a, PrimitiveType::Cone, straw, kHead + Vec3{0, 0.3f, 0}, {0.8f, 0.26f, 0.8f});
    Shapes::Shape("Band", a, PrimitiveType::Torus, Shapes::Solid({0.55f, 0.12f, 0.15f, 1}),
                  kHead + Vec3{0, 0.2f, 0}, {0.62f, 0.5f, 0.62f});
}

void Hood(GameObject* a) {
    auto green = Shapes::Solid({0.16f, 0.38f, 0.1f, 1}, 0.4f);
    // At 0.5 deep and centred 0.1 behind the head, the hood ends at z 0.15, so the face in front
    // of it stays visible.
    Shapes::Shape("Hood", a, PrimitiveType::Sphere, green, kHead + Vec3{0, 0.04f, -0.1f},
                  {0.78f, 0.62f, 0.5f});
    Shapes::Shape("Mask", a, PrimitiveType::Box, Shapes::Solid({0.95f, 0.85f, 0.15f, 1}, 0.5f),
                  kHead + Vec3{0, 0.02f, 0.22f}, {0.36f, 0.09f, 0.08f});
}

void HairBun(GameObject* a) {
    auto hair = Shapes::Solid({0.08f, 0.07f, 0.09f, 1}, 0.5f);
    // Slightly larger than the head, to cover it, and set back by 0.03 so that its front at 0.235
    // stays behind the head's front at 0.25.
    Shapes::Shape("Hair", a, PrimitiveType::Sphere, hair, kHead + Vec3{0, 0.06f, -0.03f},
                  {0.53f, 0.5f, 0.53f});
    Shapes::Shape("Bun", a, PrimitiveType::Sphere, hair, kHead + Vec3{0, 0.22f, -0.2f}, Vec3::One() * 0.26f);
    auto gold = Shapes::Solid({0.95f, 0.78f, 0.25f, 1}, 0.8f);
    // Both pins share one centre and are rolled 60 degrees opposite ways, so they cross inside the
    // bun.
    Shapes::Shape("PinA", a, PrimitiveType::Cylinder, gold, kHead + Vec3{0, 0.25f, -0.2f},
                  {0.03f, 0.5f, 0.03f}, {0, 0, 60});
    Shapes::Shape("PinB", a, PrimitiveType::Cylinder, gold, kHead + Vec3{0, 0.25f, -0.2f},
                  {0.03f, 0.5f, 0.03f}, {0, 0, -60});
}

void Beak(GameObject* a) {
    // The quarter turn about x points the cone forward instead of up; its base, at z 0.19, is sunk
    // in the head so that no gap shows.
    Shapes::Shape("Beak", a, PrimitiveType::Cone, Shapes::Solid({1.0f, 0.62f, 0.1f, 1}, 0.4f),
                  kHead + Vec3{0, -0.02f, 0.36f}, {0.2f, 0.34f, 0.2f}, {90, 0, 0});
    auto feather = Shapes::Solid({0.05f, 0.05f, 0.1f, 1}, 0.6f);
    // Each feather sits further back, is shorter and leans more: lengths 0.3, 0.25 and 0.2 at 30,
    // 45 and 60 degrees.
    for (int i = 0; i < 3; ++i)
        Shapes::Shape("Feather", a, PrimitiveType::Box, feather, kHead + Vec3{0, 0.27f, -0.06f - 0.08f * i},
                      {0.05f, 0.3f - 0.05f * i, 0.06f}, {-30.0f - 15 * i, 0, 0});
}

void Flame(GameObject* a) {
    const std::array<Color, 3> colours{Color{1, 0.35f, 0.05f, 1}, Color{1, 0.62f, 0.1f, 1},
                                       Color{1, 0.9f, 0.35f, 1}};
    // The cones shrink to 1, 0.75 and 0.5 of the size while their centres rise, so the tips climb
    // from 0.55 to 0.5875 and 0.625 above the head centre and each inner colour shows over the
    // outer one.
    for (int i = 0; i < 3; ++i)
        Shapes::Shape("Flame", a, PrimitiveType::Cone, Shapes::Flat(colours[static_cast<size_t>(i)]),
                      kHead + Vec3{0, 0.3f + 0.1f * i, -0.04f * i},
                      Vec3{0.42f, 0.5f, 0.42f} * (1 - 0.25f * i));
    // The glow belongs to the floor, not the head; the small height keeps it from coinciding with
    // the ground surface.
    Shapes::Shape("Glow", a, PrimitiveType::SoftDisc, Shapes::FloorPatch({1, 0.5f, 0.1f, 0.35f}),
                  {0, 0.03f, 0}, {1.7f, 1, 1.7f});
}

void IceCrown(GameObject* a) {
    auto ice = Shapes::Solid({0.82f, 0.95f, 1.0f, 1}, 0.95f);
    Shapes::Shape("Circlet", a, PrimitiveType::Torus, ice, kHead + Vec3{0, 0.16f, 0}, {0.6f, 0.6f, 0.6f});
    for (int i = 0; i < 6; ++i) {
        // Six spikes, 60 degrees apart; sine goes to x and cosine to z, so the first one stands at
        // the front.
        const float angle = 60.0f * i * engine::kDeg2Rad;
        const float tall = i % 2 == 0 ? 0.3f : 0.2f;
        // Raising each centre by half the spike's height keeps all bases level at 0.16: the tall
        // ones are centred at 0.31, the short ones at 0.26.
        Shapes::Shape("Spike", a, PrimitiveType::Cone, ice,
                      kHead + Vec3{0.24f * std::sin(angle), 0.16f + tall / 2, 0.24f * std::cos(angle)},
                      {0.09f, tall, 0.09f});
    }
}

void MaskAndCape(GameObject* a) {
    Shapes::Shape("Mask", a, PrimitiveType::Sphere, Shapes::Solid({0.96f, 0.96f, 0.98f, 1}, 0.7f),
                  kHead + Vec3{0, 0, 0.12f}, {0.42f, 0.46f, 0.3f});
    // The mask has eyes of its own; they reach z 0.28, past the mask's foremost point at 0.27.
    Shapes::Shape("EyeL", a, PrimitiveType::Sphere, Shapes::Flat({0.05f, 0.05f, 0.1f, 1}),
                  kHead + Vec3{-0.08f, 0.04f, 0.26f}, {0.08f, 0.05f, 0.04f});
    Shapes::Shape("EyeR", a, PrimitiveType::Sphere, Shapes::Flat({0.05f, 0.05f, 0.1f, 1}),
                  kHead + Vec3{0.08f, 0.04f, 0.26f}, {0.08f, 0.05f, 0.04f});
    Shapes::Shape("Cape", a, PrimitiveType::Box, Shapes::Solid({0.25f, 0.18f, 0.4f, 1}, 0.3f),
                  {0, 0.95f, -0.3f}, {0.72f, 0.95f, 0.05f}, {-8, 0, 0});
}

void Headband(GameObject* a) {
    auto blue = Shapes::Solid({0.15f, 0.35f, 0.9f, 1}, 0.4f);
    Shapes::Shape("Band", a, PrimitiveType::Torus, blue, kHead + Vec3{0, 0.05f, 0}, {0.64f, 0.5f, 0.64f});
    // The tails are long in z and turned about y in opposite directions, so they stream backwards
    // and apart.
    Shapes::Shape("TailL", a, PrimitiveType::Box, blue, kHead + Vec3{-0.07f, -0.02f, -0.36f},
                  {0.07f, 0.05f, 0.42f}, {-20, -18, 0});
    Shapes::Shape("TailR", a, PrimitiveType::Box, blue, kHead + Vec3{0.07f, -0.06f, -0.38f},
                  {0.07f, 0.05f, 0.46f}, {-28, 14, 0});
}

// A mirrored pair shared by two accessories. The opposite rolls of 20 degrees spread the tips
// outwards; `tall` is the length and `lean` the pitch in degrees, where a negative value tilts the
// horns back.
void Horns(GameObject* a, Color colour, float tall, float lean) {
    auto horn = Shapes::Solid(colour, 0.7f);
    Shapes::Shape("HornL", a, PrimitiveType::Cone, horn, kHead + Vec3{-0.15f, 0.22f, 0}, {0.12f, tall, 0.12f},
                  {lean, 0, 20});
    Shapes::Shape("HornR", a, PrimitiveType::Cone, horn, kHead + Vec3{0.15f, 0.22f, 0}, {0.12f, tall, 0.12f},
                  {lean, 0, -20});
}

void DragonHorns(GameObject* a) {
    Horns(a, {0.95f, 0.9f, 0.78f, 1}, 0.36f, -35);
    auto spine = Shapes::Solid({0.45f, 0.04f, 0.06f, 1}, 0.5f);
    // Spines run down the back at heights 1.3, 1.05 and 0.8, pitched so that their tips point
    // backwards.
    for (int i = 0; i < 3; ++i)
        Shapes::Shape("Spine", a, PrimitiveType::Cone, spine, {0, 1.3f - 0.25f * i, -0.26f},
                      {0.12f, 0.2f, 0.12f}, {-70, 0, 0});
}

void OniMask(GameObject* a) {
    Horns(a, {1.0f, 0.78f, 0.2f, 1}, 0.46f, 0);
    Shapes::Shape("Mask", a, PrimitiveType::Sphere, Shapes::Solid({0.8f, 0.08f, 0.06f, 1}, 0.6f),
                  kHead + Vec3{0, -0.02f, 0.12f}, {0.42f, 0.44f, 0.3f});
    Shapes::Shape("Teeth", a, PrimitiveType::Box, Shapes::Solid({1, 1, 0.95f, 1}),
                  kHead + Vec3{0, -0.1f, 0.27f}, {0.2f, 0.05f, 0.04f});
}

void Halo(GameObject* a) {
    // The head ends 0.25 above its centre, so at 0.42 the ring floats clear of it.
    Shapes::Shape("Halo", a, PrimitiveType::Torus, Shapes::Flat({1.0f, 0.92f, 0.5f, 1}),
                  kHead + Vec3{0, 0.42f, 0}, {0.55f, 0.8f, 0.55f});
    Shapes::Shape("Glow", a, PrimitiveType::SoftDisc, Shapes::FloorPatch({1.0f, 0.95f, 0.6f, 0.3f}),
                  {0, 0.03f, 0}, {1.8f, 1, 1.8f});
}

// Indexed by character id; a catalogue with more characters than these repeats them.
const std::array<std::function<void(GameObject*)>, 12> kAccessories{
    Scarf, StrawHat, Hood, HairBun, Beak, Flame, IceCrown, MaskAndCape, Headband, DragonHorns, OniMask, Halo};

// The disguise hides the whole figure with a hand to spare.
constexpr float kDisguiseWidth = 0.95f, kDisguiseHeight = 1.2f;

void Barrel(GameObject* disguise) {
    auto wood = Shapes::Solid({0.6f, 0.38f, 0.2f, 1}, 0.15f);
    auto iron = Shapes::Solid({0.25f, 0.25f, 0.28f, 1}, 0.7f);
    Shapes::Shape("Staves", disguise, PrimitiveType::Cylinder, wood, {0, kDisguiseHeight / 2, 0},
                  {kDisguiseWidth, kDisguiseHeight, kDisguiseWidth});
    Shapes::Shape("Bulge", disguise, PrimitiveType::Cylinder, wood, {0, kDisguiseHeight / 2, 0},
                  {1.02f, 0.7f, 1.02f});
    for (float y : {0.2f, 1.0f})
        Shapes::Shape("Hoop", disguise, PrimitiveType::Torus, iron, {0, y, 0}, {1.02f, 0.4f, 1.02f});
    Shapes::Shape("Lid", disguise, PrimitiveType::Cylinder, Shapes::Solid({0.5f, 0.31f, 0.16f, 1}),
                  {0, kDisguiseHeight, 0}, {0.85f, 0.02f, 0.85f});
}

/// The prop a disguise is drawn as; none for the barrel, which is a figure of its own.
std::optional<PropKind> PropOf(DisguiseKind kind) {
    switch (kind) {
        case DisguiseKind::Barrel:
            return std::nullopt;
        case DisguiseKind::Crate:
            return PropKind::Crates;
        case DisguiseKind::Drum:
            return PropKind::Drums;
        case DisguiseKind::Planter:
            return PropKind::Planters;
        case DisguiseKind::Stall:
            return PropKind::Stalls;
        case DisguiseKind::Rack:
            return PropKind::Racks;
        case DisguiseKind::Sandbags:
            return PropKind::Sandbags;
        case DisguiseKind::Cabinet:
            return PropKind::Cabinets;
        case DisguiseKind::Bale:
            return PropKind::Bales;
    }
    return std::nullopt;
}

}  // namespace

// Returns the figure node alone. The face, eyes, ring and shadow are its siblings under the rig,
// so changes made to the returned node do not reach them.
GameObject* CharacterLooks::Body(GameObject* rig) {
    GameObject* figure =
        Shapes::MeshShape("Body", rig, FigureMeshes::Standing(), Shapes::Solid(Color::White(), 0.35f));
    // The face: a band of skin with two eyes, so the way the player faces shows.
    Shapes::Shape("Face", rig, PrimitiveType::Box, Shapes::Solid(kSkin, 0.1f), kHead + Vec3{0, 0.02f, 0.2f},
                  {0.36f, 0.11f, 0.12f});
    auto eye = Shapes::Flat({0.06f, 0.05f, 0.08f, 1});
    // The eyes end at z 0.27, just in front of the face band's 0.26; flush with it they would
    // flicker or vanish.
    Shapes::Shape("EyeL", rig, PrimitiveType::Box, eye, kHead + Vec3{-0.08f, 0.02f, 0.26f},
                  {0.06f, 0.05f, 0.02f});
    Shapes::Shape("EyeR", rig, PrimitiveType::Box, eye, kHead + Vec3{0.08f, 0.02f, 0.26f},
                  {0.06f, 0.05f, 0.02f});
    // A bright ring on the floor: which one is me, at a glance, whatever the character's colour.
    Shapes::Shape("Ring", rig, PrimitiveType::Torus, Shapes::Flat({0.3f, 0.9f, 1.0f, 0.75f}), {0, 0.03f, 0},
                  {1.15f, 0.15f, 1.15f});
    Shapes::SoftShadow(rig, 1.5f);
    return figure;
}

GameObject* CharacterLooks::Accessory(GameObject* parent, const CharacterConfig& character) {
    GameObject* node = Shapes::Node(character.name.empty() ? "Accessory" : character.name, parent);
    // The remainder keeps the index inside the table: with twelve builders, id 12 gets the scarf
    // again and id 14 the hood.
    kAccessories[static_cast<size_t>(character.id) % kAccessories.size()](node);
    node->SetActive(false);
    return node;
}

GameObject* CharacterLooks::Disguise(GameObject* player, const StageTheme& theme) {
    GameObject* disguise = Shapes::Node("Disguise", player);
    if (const std::optional<PropKind> prop = PropOf(theme.disguise)) {
        auto material = Shapes::Solid(Color::White(), 0.15f);
        // Its bands are measured up from the floor it stands on, as a level's props are.
        material->pattern = ThemeMeshes::PropPattern(theme, *prop, kDisguiseHeight);
        Shapes::MeshShape("Prop", disguise, ThemeMeshes::Prop(theme, *prop), std::move(material),
                          {0, kDisguiseHeight / 2, 0}, {kDisguiseWidth, kDisguiseHeight, kDisguiseWidth});
        disguise->AddComponent<SquareToTheMap>();
    } else {
        Barrel(disguise);
    }
    Shapes::SoftShadow(disguise, 1.6f);
    disguise->SetActive(false);
    return disguise;
}

GameObject* CharacterLooks::Shimmer(GameObject* player) {
    GameObject* shimmer = Shapes::Node("Shimmer", player);
    // The same mesh as the visible body, in faint glass, so the outline matches the figure's
    // shape.
    Shapes::MeshShape("Outline", shimmer, FigureMeshes::Standing(),
                      Shapes::Glass({0.7f, 0.9f, 1.0f, 0.18f}, 0.9f));
    // Wider than the body's own floor ring and 0.01 higher, so the two do not coincide.
    Shapes::Shape("Ring", shimmer, PrimitiveType::Torus, Shapes::Flat({0.25f, 0.95f, 1.0f, 0.35f}),
                  {0, 0.04f, 0}, {1.35f, 0.35f, 1.35f});
    shimmer->SetActive(false);
    return shimmer;
}

}  // namespace game
