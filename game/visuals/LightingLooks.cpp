/*
 * Registers one builder per lighting setup in a small table, under the setup's resource path.
 * Called, a builder makes a turned node whose Light takes the setup's colour and intensity, and
 * whose LightingMood takes that same colour with the ambient and backdrop.
 */
#include "game/visuals/LightingLooks.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/Light.h"
#include "game/visuals/LightingMood.h"

namespace game {
namespace {

// Builders copy this struct but only the pointer in `path`, so its text must outlive them, as a
// string literal does.
struct LightSetup {
    const char* path;
    engine::Color color;
    float intensity;
    engine::Color ambient, backdrop;
};
constexpr std::array kSetups{
    LightSetup{"Lights/Day", {1.0f, 0.97f, 0.9f, 1}, 0.95f, {0.46f, 0.48f, 0.54f, 1}, {0.2f, 0.23f, 0.3f, 1}},
    LightSetup{
        "Lights/Dusk", {1.0f, 0.7f, 0.48f, 1}, 0.85f, {0.44f, 0.38f, 0.46f, 1}, {0.18f, 0.12f, 0.16f, 1}},
    LightSetup{
        "Lights/Night", {0.72f, 0.8f, 1.0f, 1}, 0.62f, {0.36f, 0.39f, 0.52f, 1}, {0.05f, 0.07f, 0.13f, 1}},
};

}  // namespace

void LightingLooks::Register() {
    for (const LightSetup& setup : kSetups)
        engine::Resources::Register(setup.path, [setup] {
            const std::string path = setup.path;
            // For "Lights/Day" the slash is at 6, so the name is "Day"; with no slash, npos + 1
            // wraps to 0 and the whole path is used.
            engine::GameObject* node = engine::GameObject::Create(path.substr(path.find('/') + 1));
            // From over the viewer's right shoulder: the tops of things brightest, the faces the camera
            // sees lit too, the far sides in the shade.
            node->transform().SetLocalRotation(engine::Quat::Euler({50, 200, 0}));
            auto* light = node->AddComponent<engine::Light>();
            light->color = setup.color;
            light->intensity = setup.intensity;
            auto* mood = node->AddComponent<LightingMood>();
            mood->sun = setup.color;
            mood->ambient = setup.ambient;
            mood->backdrop = setup.backdrop;
            return node;
        });
}

}  // namespace game
