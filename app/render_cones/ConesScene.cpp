/*
 * Builds the cone demo's level in one pass: places are chosen first, then the box list, then the
 * objects drawn from it, and last the interface that points at them. One constant box list is
 * shared by the wall and crate shapes, the guards' vision cones and the player's mover, so what is
 * drawn, what cuts a ray and what stops the player agree. Small helpers make a node, add its
 * components and return it for the caller to adjust. The engine must exist before the build
 * starts, and the guards and player must exist before the interface, which keeps references to
 * them.
 */
#include "app/render_cones/ConesScene.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/render_cones/ConeFan.h"
#include "app/render_cones/ConesLayout.h"
#include "app/render_cones/DemoHud.h"
#include "app/render_cones/FollowCamera.h"
#include "app/render_cones/PlayerMover.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace cones {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::PrimitiveType;
using engine::Quat;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

// Each material is made once and shared by every shape of its kind, so changing one recolours them
// all. The renderers hold their own shared pointers, which keeps the materials alive after the
// palette goes out of scope at the end of the build.
struct Palette {
    std::shared_ptr<Material> floor, wall, crate, player, guard, dark, steel, coin, shadow, cone;
};

Palette MakePalette() {
    auto lit = [](Color c, float gloss) {
        auto m = std::make_shared<Material>(c);
        m->glossiness = gloss;
        return m;
    };
    Palette p;
    p.floor = lit({0.84f, 0.77f, 0.65f, 1}, 0.02f);
    p.floor->pattern = engine::SurfacePattern::FaintChecker(1.5f);
    p.wall = lit({0.36f, 0.41f, 0.53f, 1}, 0.25f);
    p.crate = lit({0.76f, 0.52f, 0.30f, 1}, 0.12f);
    p.player = lit({0.20f, 0.55f, 0.95f, 1}, 0.55f);
    p.guard = lit({0.88f, 0.30f, 0.26f, 1}, 0.45f);
    p.dark = lit({0.12f, 0.12f, 0.15f, 1}, 0.6f);
    p.steel = lit({0.85f, 0.88f, 0.92f, 1}, 0.9f);
    p.coin = lit({1.0f, 0.80f, 0.18f, 1}, 0.85f);
    p.shadow = std::make_shared<Material>(Color{0.05f, 0.05f, 0.08f, 0.5f}, true);
    // Unlit, like the cone below, so that the sun's angle and the ambient colour do not tint these
    // flat overlays.
    p.shadow->lit = false;
    p.shadow->renderQueue = Material::kTransparentQueue - 100;  // under the cones
    p.cone = std::make_shared<Material>(Color{1.0f, 0.86f, 0.22f, 0.42f}, true);
    p.cone->lit = false;
    return p;
}

// The parent is set before the position and scale, so both are read in the parent's space; without
// a parent they are world values. No rotation is set here, so a part turns with its parent.
GameObject* Shape(const std::string& name, PrimitiveType type, const std::shared_ptr<Material>& material,
                  Vec3 position, Vec3 scale, engine::Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform().SetParent(parent, false);
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalScale(scale);
    // Mesh detail follows the larger horizontal scale, so wide shapes can get a finer mesh than
    // small ones; height does not count.
    go->AddComponent<engine::MeshFilter>()->mesh =
        Mesh::Primitive(type, Mesh::DetailFor(std::max(scale.x, scale.z)));
    go->AddComponent<engine::MeshRenderer>()->material = material;
    return go;
}

// The root carries only position and yaw, and the parts hang under it in local space. The visor
// and weapon sit at positive z, so the character faces its own +z, the direction a vision cone
// opens along.
GameObject* Character(const std::string& name, Vec3 at, float yaw, const Palette& p, bool guard) {
    GameObject* root = GameObject::Create(name);
    root->transform().SetPosition(at);
    root->transform().SetRotation(Quat::Euler({0, yaw, 0}));
    engine::Transform* t = &root->transform();
    // Raised 12 mm so that the disc does not flicker against the floor's top face at y = 0; the
    // cone lies higher still, at 30 mm.
    Shape("Shadow", PrimitiveType::SoftDisc, p.shadow, {0, 0.012f, 0}, {1.3f, 1, 1.3f}, t);
    Shape("Body", PrimitiveType::Capsule, guard ? p.guard : p.player, {0, 0.6f, 0}, {0.6f, 0.6f, 0.6f}, t);
    Shape("Visor", PrimitiveType::Box, p.dark, {0, 0.98f, 0.25f}, {0.36f, 0.1f, 0.12f}, t);
    if (guard)
        Shape("Gun", PrimitiveType::Box, p.dark, {0.26f, 0.62f, 0.32f}, {0.09f, 0.09f, 0.5f}, t);
    else
        Shape("Sword", PrimitiveType::Box, p.steel, {0.3f, 0.55f, 0.35f}, {0.05f, 0.05f, 0.8f}, t);
    return root;
}

// Hangs a fan under the guard with no rotation of its own, so its rest direction is the guard's
// facing. A sweep of 0 holds it still.
void Cone(GameObject* guard, const Palette& p, float sweep,
          const std::shared_ptr<const std::vector<Box>>& boxes) {
    GameObject* go = GameObject::Create("Cone");
    go->transform().SetParent(&guard->transform(), false);
    go->transform().SetLocalPosition({0, 0.03f, 0});
    // Left without a mesh here because the fan supplies its own, rebuilt as its rays change.
    go->AddComponent<engine::MeshFilter>();
    go->AddComponent<engine::MeshRenderer>()->material = p.cone;
    auto* fan = go->AddComponent<ConeFan>();
    fan->angle = kConeAngle;
    fan->range = kConeRange;
    fan->sweep = sweep;
    fan->obstacles = boxes;
}

/// The level's boxes: floor first, walls, then crates up to `total` in a fixed pseudo-random layout.
std::vector<Box> LevelBoxes(int total, const std::vector<Vec3>& keepClear) {
    const float midZ = (kNearZ + kFarZ) / 2, depth = kFarZ - kNearZ;
    // The floor is not in this list: rays and the player are tested against these boxes on the
    // floor plane, and a box spanning the level would block everything. The side walls run 0.8 m
    // past the level's depth to close the corners with the end walls.
    std::vector<Box> boxes{
        {{-kHalfWidth - 0.2f, 0.6f, midZ}, {0.4f, 1.2f, depth + 0.8f}},
        {{kHalfWidth + 0.2f, 0.6f, midZ}, {0.4f, 1.2f, depth + 0.8f}},
        {{0, 0.6f, kNearZ - 0.2f}, {2 * kHalfWidth, 1.2f, 0.4f}},
        {{0, 0.6f, kFarZ + 0.2f}, {2 * kHalfWidth, 1.2f, 0.4f}},
        kCuttingWall,
        {{-2.6f, 0.6f, 8.5f}, {6.8f, 1.2f, 0.4f}},
        {{4.4f, 0.6f, 8.5f}, {3.2f, 1.2f, 0.4f}},
        {{2.2f, 0.6f, 16.5f}, {7.6f, 1.2f, 0.4f}},
        {{-2.0f, 0.6f, 24.5f}, {8.0f, 1.2f, 0.4f}},
        {{3.1f, 0.4f, 2.9f}, {0.8f, 0.8f, 0.8f}},
        {{3.9f, 0.4f, 2.9f}, {0.8f, 0.8f, 0.8f}},
        {{-4.6f, 0.4f, -1.6f}, {0.8f, 0.8f, 0.8f}},
        {{-4.6f, 0.3f, -0.8f}, {0.6f, 0.6f, 0.6f}},
    };
    // A fixed seed gives the same crates on every run with the same options. Changing it, or the
    // number of draws per try, moves every random crate.
    uint32_t seed = 7;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1. The
        // first draw from seed 7 is about 0.239.
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    // Tests a crate's centre, not its edges. It must be 1.6 m or more from each kept point along x
    // or z, and beyond each box's half size plus 0.6 m. Random crates are under 0.9 m wide, so at
    // least 0.15 m remains between a new crate and any earlier box. The list is captured by
    // reference, so crates already placed count too.
    auto clear = [&](Vec3 c) {
        for (Vec3 k : keepClear)
            if (std::abs(c.x - k.x) < 1.6f && std::abs(c.z - k.z) < 1.6f) return false;
        for (const Box& b : boxes)
            if (std::abs(c.x - b.centre.x) < b.size.x / 2 + 0.6f &&
                std::abs(c.z - b.centre.z) < b.size.z / 2 + 0.6f)
                return false;
        return true;
    };
    // The + 1 stands for the floor, which the caller draws separately: a total of 30 stops at 29
    // boxes here, 13 fixed and 16 random. Totals of 14 or less add no crates but keep all the
    // fixed boxes. The limit on tries ends the loop when the level is too crowded, so the result
    // can fall short of the total.
    for (int tries = 0; static_cast<int>(boxes.size()) + 1 < total && tries < total * 50; ++tries) {
        const float size = 0.5f + 0.4f * next();
        // Braces evaluate left to right, so x always takes the second draw and z the third.
        // Centres fall within 5.2 m of the middle in x and from -9 to 33 in z, and a height of
        // half the size rests the crate on the floor.
        const Vec3 c{(next() * 2 - 1) * (kHalfWidth - 0.8f), size / 2, kNearZ + 1 + next() * (depth - 2)};
        if (clear(c)) boxes.push_back({c, {size, size, size}});
    }
    return boxes;
}

// Both anchors meet in one point, so the size is absolute and the position runs from that point to
// the pivot. With anchor and pivot at {0, 1}, for example, the position places the node's top left
// corner relative to the parent's.
RectTransform* Node(const std::string& name, engine::Transform* parent, Vec2 anchor, Vec2 position, Vec2 size,
                    Vec2 pivot = {0.5f, 0.5f}) {
    RectTransform* r = RectTransform::Create(name, parent);
    r->anchorMin = r->anchorMax = anchor;
    r->pivot = pivot;
    r->sizeDelta = size;
    r->SetAnchoredPosition(position);
    return r;
}

engine::Image* Picture(RectTransform* node, Color color, const std::string& sprite = "") {
    auto* image = node->gameObject().AddComponent<engine::Image>();
    image->color = color;
    image->sprite = sprite;
    return image;
}

engine::Image* Fill(RectTransform* node, Color color, const std::string& sprite, engine::FillMethod method,
                    float amount) {
    auto* image = Picture(node, color, sprite);
    image->type = engine::ImageType::Filled;
    image->fillMethod = method;
    image->SetFillAmount(amount);
    return image;
}

engine::Text* Label(RectTransform* node, const std::string& text, int size, engine::TextAnchor alignment,
                    Color color = Color::White()) {
    auto* label = node->gameObject().AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->alignment = alignment;
    label->color = color;
    // Text takes no part in pointer hits, so a label does not catch a press meant for what lies
    // under it.
    label->raycastTarget = false;
    return label;
}

RectTransform* Stretched(const std::string& name, engine::Transform* parent) {
    RectTransform* r = RectTransform::Create(name, parent);
    r->Stretch();
    return r;
}

void BuildInterface(const ConesOptions& options, const std::vector<GameObject*>& guards,
                    PlayerMover* player) {
    using engine::FillMethod;
    using engine::TextAnchor;
    RectTransform* canvasRect = RectTransform::Create("Canvas", nullptr);
    canvasRect->gameObject().AddComponent<engine::Canvas>();
    engine::Transform* canvas = &canvasRect->transform();

    std::vector<DemoHud::Bar> bars;
    for (size_t i = 0; i < guards.size(); ++i) {
        // The zero position is a placeholder: the interface component moves each bar over its
        // guard every frame.
        RectTransform* bar = Node("GuardBar", canvas, {0, 0}, {0, 0}, {120, 18});
        Picture(bar, {0.05f, 0.05f, 0.08f, 0.7f}, "bar_frame");
        Fill(Stretched("Fill", &bar->transform()), {0.95f, 0.32f, 0.28f, 1}, "bar_fill",
             FillMethod::Horizontal, 1.0f - 0.15f * static_cast<float>(i % 4));
        bars.push_back({&guards[i]->transform(), bar});
    }

    RectTransform* top = Node("TopBar", canvas, {0.5f, 1}, {0, 0}, {0, kTopBarHeight}, {0.5f, 1});
    // Pulling the anchors apart makes the width relative to the canvas, so the 0 given as width
    // above now means full width, while the height stays absolute.
    top->anchorMin = {0, 1};
    top->anchorMax = {1, 1};
    Picture(top, {0.07f, 0.08f, 0.12f, 0.78f});
    Label(Node("Title", &top->transform(), {0.5f, 0.5f}, {0, 0}, kTitleSize), "LEVEL 3", 76,
          TextAnchor::MiddleCenter);
    RectTransform* pause = Node("Pause", &top->transform(), {0, 0.5f}, {105, 0}, {112, 112});
    Picture(pause, {1, 1, 1, 0.16f}, "button_pause");
    Picture(Node("BarLeft", &pause->transform(), {0.5f, 0.5f}, {-15, 0}, {18, 52}), Color::White());
    Picture(Node("BarRight", &pause->transform(), {0.5f, 0.5f}, {15, 0}, {18, 52}), Color::White());
    Picture(Node("CoinIcon", &top->transform(), {1, 0.5f}, {-275, 0}, {72, 72}), {1.0f, 0.78f, 0.15f, 1},
            "icon_coin");
    Label(Node("Coins", &top->transform(), {1, 0.5f}, {-125, 0}, {200, 90}), "1,250", 56,
          TextAnchor::MiddleLeft);

    RectTransform* health = Node("Health", canvas, {0, 1}, {40, -(kTopBarHeight + 28)}, {430, 46}, {0, 1});
    Picture(health, {0.02f, 0.03f, 0.06f, 0.55f}, "bar_frame");
    RectTransform* healthFill = Stretched("Fill", &health->transform());
    // On a stretched node the size is added to the parent's, so -10 leaves a 5 unit border on each
    // side: 430 x 46 becomes 420 x 36. The cooldown rings below are inset the same way, by 7.
    healthFill->sizeDelta = {-10, -10};
    // The 0.7 and the text on the next line are separate constants and must be changed together.
    Fill(healthFill, {0.36f, 0.86f, 0.42f, 1}, "bar_fill", FillMethod::Horizontal, 0.7f);
    Label(Stretched("Text", &health->transform()), "HP 70 / 100", 30, TextAnchor::MiddleCenter);
    Label(Node("Guards", canvas, {1, 1}, {-40, -(kTopBarHeight + 28)}, {420, 46}, {1, 1}),
          "GUARDS " + std::to_string(guards.size()), 36, TextAnchor::MiddleRight);
    engine::Text* readout =
        Label(Node("Readout", canvas, {0, 1}, {40, -(kTopBarHeight + 90)}, {900, 40}, {0, 1}), "", 26,
              TextAnchor::UpperLeft, {0.62f, 1.0f, 0.62f, 1});

    std::vector<engine::Ref<engine::Image>> cooldowns;
    struct Skill {
        const char* name;
        Vec2 at;
        float size;
        Color color;
        int fontSize;
    } skills[] = {{"DASH", {-160, 240}, 200, {0.36f, 0.76f, 1.0f, 0.9f}, 40},
                  {"SMOKE", {-160, 480}, 160, {1.0f, 0.62f, 0.25f, 0.9f}, 30}};
    for (const Skill& s : skills) {
        RectTransform* button = Node(s.name, canvas, {1, 0}, s.at, {s.size, s.size});
        Picture(button, {0.08f, 0.09f, 0.14f, 0.8f}, "skill_round");
        RectTransform* sweep = Stretched("Cooldown", &button->transform());
        sweep->sizeDelta = {-14, -14};
        engine::Image* radial = Fill(sweep, s.color, "skill_round", FillMethod::Radial360, 0.65f);
        radial->fillOrigin = static_cast<int>(engine::RadialOrigin::Top);
        // Collected so that the interface component can sweep these rings each frame; the 0.65
        // above is only where they start.
        cooldowns.emplace_back(radial);
        Label(Stretched("Label", &button->transform()), s.name, s.fontSize, TextAnchor::MiddleCenter);
    }
    Label(Node("Hint", canvas, {0.5f, 0}, {-110, 90}, {820, 60}), "Drag or W/A/S/D to move", 36,
          TextAnchor::MiddleCenter, {1, 1, 1, 0.85f});

    RectTransform* stick = Node("Joystick", canvas, {0, 0}, {0, 0}, {260, 260});
    Picture(stick, {1, 1, 1, 0.2f}, "joystick_bg");
    RectTransform* knob = Node("Knob", &stick->transform(), {0.5f, 0.5f}, {0, 0}, {112, 112});
    Picture(knob, {1, 1, 1, 0.65f}, "joystick_knob");
    // Hidden until a finger is held down; the knob is its child and hides with it.
    stick->gameObject().SetActive(false);

    // Sits on the canvas rather than on the joystick, which is switched off here and has to be
    // shown again from outside.
    auto* hud = canvasRect->gameObject().AddComponent<DemoHud>();
    // A borrowed pointer, which may be null; whoever sets it must keep the counters alive as long
    // as the interface runs.
    hud->stats = options.stats;
    hud->readout = readout;
    hud->bars = std::move(bars);
    hud->cooldowns = std::move(cooldowns);
    hud->joystick = stick;
    hud->knob = knob;
    hud->player = player;
}

}  // namespace

void ConesScene::Build(const ConesOptions& options) {
    engine::Engine::Get().BeginBuild();
    const Palette p = MakePalette();
    // Without a graphics system the level is still built, only the ambient light is left unset.
    if (auto* graphics = engine::GraphicsSystem::Current()) graphics->ambientLight = {0.46f, 0.47f, 0.55f, 1};

    // Guards: the cut one first, then one each few metres up the level, alternating sides.
    struct GuardPlace {
        Vec3 at;
        float yaw;
        float sweep;
    };
    // The first guard does not sweep, so its cone meets the wall the same way in every frame: its
    // centre ray starts at x = -3.2 and stops at the wall's face at x = 0, 3.2 m into a range of
    // 5.5 m.
    std::vector<GuardPlace> places{
        {kGuard, kGuardYaw, 0}, {{3.4f, 0, 7.0f}, 200, 40}, {{-4.2f, 0, 11.5f}, 110, 30}};
    for (int i = 3; i < options.guards; ++i) {
        const float z = 13.5f + 2.2f * static_cast<float>(i - 3);
        // Even indices stand on the left and look roughly along +x, odd ones on the right and look
        // back. Index 3 gives x = 4, z = 13.5, yaw 260 and sweep 30; index 4 gives x = -4, z =
        // 15.7, yaw 100 and sweep 35.
        const bool left = i % 2 == 0;
        places.push_back(
            {{left ? -4.0f : 4.0f, 0, z}, left ? 100.0f : 260.0f, 30.0f + 5.0f * static_cast<float>(i % 3)});
    }
    // Only ever shortens the list, when fewer than the three fixed guards are wanted; a negative
    // count becomes 0. It must come before the loop below, or dropped guards would still keep
    // crates away.
    places.resize(static_cast<size_t>(std::max(options.guards, 0)));
    std::vector<Vec3> keepClear{kPlayerStart, kInsideCone, kBehindWall, kOpenFloor};
    for (const GuardPlace& g : places)
        keepClear.push_back(g.at);
    auto boxes = std::make_shared<const std::vector<Box>>(LevelBoxes(options.boxes, keepClear));

    // The centre lies 0.1 m down and the box is 0.2 m thick, so its top is at y = 0. The extra 0.8
    // m carries it under the outer walls.
    Shape("Floor", PrimitiveType::Box, p.floor, {0, -0.1f, (kNearZ + kFarZ) / 2},
          {2 * kHalfWidth + 0.8f, 0.2f, kFarZ - kNearZ + 0.8f});
    for (size_t i = 0; i < boxes->size(); ++i) {
        const Box& b = (*boxes)[i];
        // Height alone tells them apart: walls are 1.2 m high and crates stay under 0.9 m. A wall
        // lower than 1 m would be named and coloured as a crate.
        const bool crate = b.size.y < 1.0f;
        Shape(crate ? "Crate" : "Wall", PrimitiveType::Box, crate ? p.crate : p.wall, b.centre, b.size);
    }
    // Coins are spheres flattened along z, and are not in the box list, so neither rays nor the
    // player stop at them.
    for (Vec3 c : {Vec3{-1.8f, 0.45f, -1.0f}, Vec3{2.0f, 0.45f, 0.2f}, Vec3{-0.8f, 0.45f, 5.5f},
                   Vec3{4.6f, 0.45f, 11.0f}})
        Shape("Coin", PrimitiveType::Sphere, p.coin, c, {0.42f, 0.42f, 0.1f});

    std::vector<GameObject*> guards;
    for (const GuardPlace& g : places) {
        GameObject* guard = Character("Guard", g.at, g.yaw, p, true);
        Cone(guard, p, g.sweep, boxes);
        guards.push_back(guard);
    }
    GameObject* player = Character("Player", kPlayerStart, 0, p, false);
    auto* mover = player->AddComponent<PlayerMover>();
    mover->obstacles = boxes;

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    // Starts exactly where the follow component will want it, so there is no gap to ease across in
    // the first frames. At 15 m up and pitched 60 degrees, the view's centre meets the floor about
    // 8.7 m ahead, near z = -0.8.
    cameraObject->transform().SetPosition(kPlayerStart + kCameraOffset);
    cameraObject->transform().SetRotation(Quat::Euler(kCameraEuler));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = kFieldOfView;
    camera->backgroundColor = {0.11f, 0.12f, 0.16f, 1};
    auto* follow = cameraObject->AddComponent<FollowCamera>();
    follow->target = &player->transform();
    follow->offset = kCameraOffset;

    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform().SetRotation(Quat::Euler({52, -38, 0}));
    auto* light = sun->AddComponent<engine::Light>();
    light->color = {1.0f, 0.96f, 0.88f, 1};
    light->intensity = 0.78f;

    BuildInterface(options, guards, mover);
    engine::Engine::Get().EndBuild();
}

}  // namespace cones
