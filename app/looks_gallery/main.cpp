// The looks gallery: every character of the catalogue with its accessory and sword, every enemy kind
// with its headgear and gun, the stage's boss, an enemy's dead shape with its blood, and the disguise,
// in rows under the day light, named. For whoever changes a look: see them all at once.
//
//   looks_gallery [--frames N] [--screenshot FILE] [--light Day|Dusk|Night]
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/platform/Application.h"
#include "engine/render/FramePacer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/content/Catalogue.h"
#include "game/content/EnemyKinds.h"
#include "game/gameplay/Enemy.h"
#include "game/visuals/CharacterLooks.h"
#include "game/visuals/EnemyLooks.h"
#include "game/visuals/LevelLooks.h"
#include "game/visuals/LightingLooks.h"
#include "game/visuals/Shapes.h"
#include "game/visuals/WeaponLooks.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Four to a row; the slots, the floor's width and the row count are all worked out from this.
constexpr int kColumns = 4;
constexpr float kAcross = 2.2f, kDown = 2.7f;

// A figure and the name its label shows. Its place in the list is also its slot on the floor, so
// entries are only ever appended.
struct Exhibit {
    std::string name;
    GameObject* root;
};

// Columns are centred on x = 0 and later rows go towards negative z, away from the camera. Index 5
// is column 1 of row 1: x = (1 - 1.5) * 2.2 = -1.1 and z = -2.7.
Vec3 Slot(int index) {
    return {(static_cast<float>(index % kColumns) - (kColumns - 1) / 2.0f) * kAcross, 0,
            -static_cast<float>(index / kColumns) * kDown};
}

// Builds one figure from the same parts functions the looks offer, then sets its body colour from
// the catalogue. The remainder of the id by 3 picks the sword, so characters 1 and 4 hold the same
// one.
GameObject* Character(const game::CharacterConfig& character, int index) {
    GameObject* root = game::Shapes::Node(character.name, nullptr, Slot(index), {0, 20, 0});
    auto* body = game::CharacterLooks::Body(root)->GetComponent<engine::MeshRenderer>();
    body->material->color = character.material;
    game::CharacterLooks::Accessory(root, character)->SetActive(true);
    game::WeaponLooks::Sword(game::Shapes::Node("Sword", root, {0.45f, 1.0f, 0.2f}), character.id % 3);
    return root;
}

GameObject* EnemyOf(const game::EnemyData& data, engine::Color bossColour, int index, bool dead) {
    GameObject* root = game::Shapes::Node(data.enemyName, nullptr, Slot(index), {0, -20, 0});
    // Only its looks are wanted: the enemy's behaviour stays switched off.
    auto* enemy = root->AddComponent<game::Enemy>();
    enemy->SetEnabled(false);
    game::EnemyLooks::Dress(*enemy, game::Shapes::Node("Model", root), data, data.enemyName, bossColour);
    // This has to follow Dress, which is handed the enemy whose meshes and objects are used here.
    // With the behaviour off, the change to the dead shape is made by hand: the mesh is swapped,
    // gun and headgear are hidden and the blood is shown.
    if (dead) {
        enemy->skinMesh->mesh = enemy->dieMesh;
        enemy->gunObject->SetActive(false);
        enemy->phukienObject->SetActive(false);
        enemy->BloodObject->SetActive(true);
    }
    return root;
}

}  // namespace

int main(int argc, char** argv) {
    long frames = 0;
    std::string screenshot, light = "Day";
    // As the step is two, each flag needs its value right behind it. A --frames value that is not
    // a number reads as 0, which means no limit.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--frames")
            frames = std::atol(argv[i + 1]);
        else if (arg == "--screenshot")
            screenshot = argv[i + 1];
        else if (arg == "--light")
            light = argv[i + 1];
    }
    std::string error;
    auto catalogue = game::Catalogue::Load(GAME_DATA_DIR "/catalogue.json");
    auto kinds = game::EnemyKinds::Load(GAME_DATA_DIR "/enemies.json");
    if (!catalogue || !kinds) {
        std::cerr << "looks_gallery: " << catalogue.Error() << kinds.Error() << "\n";
        return 1;
    }

    // Locals are destroyed in reverse order, so the renderer, the window and the two systems below
    // are gone before the engine is.
    engine::Engine engine;
    engine::EventSystem pointers;
    engine::GraphicsSystem graphics;
    auto window = engine::Window::Open({.title = "looks_gallery"}, error);
    if (!window) {
        std::cerr << "looks_gallery: " << error << "\n";
        return 3;
    }
    engine::Renderer renderer;
    if (!renderer.Init(error)) {
        std::cerr << "looks_gallery: " << error << "\n";
        return 1;
    }

    std::vector<Exhibit> exhibits;
    // The size is read before the new entry is pushed, so it is the index the entry is about to
    // get: 0 for the first, and so on without gaps through all the groups below.
    for (const game::CharacterConfig& c : catalogue->characters)
        exhibits.push_back({c.name, Character(c, static_cast<int>(exhibits.size()))});
    // White stands in when the catalogue lists no boss.
    const engine::Color bossColour =
        catalogue->bosses.empty() ? engine::Color::White() : catalogue->bosses[0].material;
    for (const auto& [name, data] : kinds->kinds) {
        // Of the kinds marked as bosses only boss_brute gets a place; the others are passed over
        // and leave no empty slot.
        if (data.revolution == game::ENEMY_REVOLUTION::BOSS && name != "boss_brute") continue;
        exhibits.push_back(
            {data.enemyName, EnemyOf(data, bossColour, static_cast<int>(exhibits.size()), false)});
    }
    // Shows the first kind a second time, in its dead shape, so the data must hold at least one
    // kind.
    exhibits.push_back(
        {"dead", EnemyOf(kinds->kinds.begin()->second, bossColour, static_cast<int>(exhibits.size()), true)});
    GameObject* disguise = game::CharacterLooks::Disguise(
        game::Shapes::Node("Prop", nullptr, Slot(static_cast<int>(exhibits.size()))), game::StageTheme{});
    disguise->SetActive(true);
    exhibits.push_back({"disguise", disguise});

    // Rounded up so that a part-filled row counts: 14 exhibits give (14 + 3) / 4 = 4 rows.
    const int rows = (static_cast<int>(exhibits.size()) + kColumns - 1) / kColumns;
    // One unit of margin on either side of the columns: from x = -5.4, a width of 10.8 reaches
    // 5.4. In depth it starts 1.5 in front of the first row, and its length grows with the rows.
    GameObject* floor = game::Shapes::Node("Floor", nullptr, {-kColumns * kAcross / 2 - 1, 0, 1.5f});
    game::LevelLooks().Floor(floor, kColumns * kAcross + 2, -(rows * kDown + 1));
    // Registering comes first, as the light is then created by its name, "Lights/Day" by default.
    // The --light value is put into that name unchecked.
    game::LightingLooks::Register();
    engine::Resources::Instantiate("Lights/" + light);

    // As high and steep as the game's camera, over the middle of the rows.
    constexpr float kHeight = 18.5f, kPitch = 60;
    // Halfway between the first and last row: 4 rows stand at z = 0 to -8.1, so the middle is
    // -4.05.
    const float middle = -(rows - 1) * kDown / 2;
    // Pitched down by 60 degrees, the view's centre line meets the floor 18.5 / tan 60°, about
    // 10.7, ahead of the camera. Standing back by that much aims it at the middle row; the turn of
    // 180 makes it look towards negative z.
    GameObject* camera = game::Shapes::Node(
        "Camera", nullptr, {0, kHeight, middle + kHeight / std::tan(kPitch * engine::kDeg2Rad)},
        {kPitch, 180, 0});
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>()->fieldOfView = 42;

    auto* canvasRect = engine::RectTransform::Create("Canvas", nullptr);
    canvasRect->gameObject().AddComponent<engine::Canvas>();
    // Runs parallel to the exhibits: the label at i belongs to the exhibit at i, which the frame
    // loop relies on.
    std::vector<engine::RectTransform*> labels;
    for (const Exhibit& e : exhibits) {
        auto* label = engine::RectTransform::Create(e.name, &canvasRect->transform());
        label->sizeDelta = {260, 50};
        auto* text = label->gameObject().AddComponent<engine::Text>();
        text->text = e.name;
        text->fontSize = 30;
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->color = {0.1f, 0.1f, 0.15f, 1};
        labels.push_back(label);
    }

    engine::FramePacer pacer;
    for (long frame = 1; !engine::Application::quitRequested() && (frames == 0 || frame <= frames); ++frame) {
        const float dt = pacer.BeginFrame();
        window->PollEvents();
        const auto* cam = engine::Camera::main();
        const auto* canvas = canvasRect->gameObject().GetComponent<engine::Canvas>();
        // Labels are placed anew before every step, so they follow the figures if the view's size
        // changes.
        for (size_t i = 0; i < exhibits.size(); ++i) {
            // The point lies 0.9 nearer the camera than the figure's root, which puts the name
            // below its feet on the screen.
            const Vec3 s =
                cam->WorldToScreenPoint(exhibits[i].root->transform().GetPosition() + Vec3{0, 0, 0.9f});
            // Anchored to the bottom left corner, so that the canvas position can be used as the
            // offset as it is.
            labels[i]->anchorMin = labels[i]->anchorMax = {0, 0};
            labels[i]->SetAnchoredPosition(canvas->ScreenToCanvas({s.x, s.y}));
        }
        // With a set number of frames each step is exactly 1/60 s, so the game time in a
        // screenshot does not depend on the machine's speed.
        engine.Step(frames ? 1.0f / 60 : dt);
        if (frame == frames && !screenshot.empty() && !renderer.SaveScreenshot(screenshot, error))
            std::cerr << "looks_gallery: " << error << "\n";
        window->Present();
        // When the window waits for the display's refresh, that already paces the loop; otherwise
        // the pacer has to.
        if (!window->vsync()) pacer.EndFrame();
    }
    return 0;
}
