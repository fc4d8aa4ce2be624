/*
 * Writes the setup's colours into the scene: the sun's to the light on this object, the ambient to
 * the graphics system and the backdrop, untinted, to the main camera, skipping whichever is
 * absent.
 */
#include "game/visuals/LightingMood.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Light.h"
#include "game/visuals/StageMood.h"

namespace game {

namespace {

engine::Color Tinted(engine::Color c, engine::Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a};
}

}  // namespace

void LightingMood::OnEnable() {
    const StageMood* stage = gameObject().GetComponentInParent<StageMood>();
    const engine::Color sunTint = stage ? stage->sunTint : engine::Color::White();
    const engine::Color ambientTint = stage ? stage->ambientTint : engine::Color::White();
    // Starts from the `sun` field, not the light's present colour, so the repeat from Start() does
    // not tint twice.
    if (auto* light = gameObject().GetComponent<engine::Light>()) light->color = Tinted(sun, sunTint);
    if (engine::GraphicsSystem* graphics = engine::GraphicsSystem::Current())
        graphics->ambientLight = Tinted(ambient, ambientTint);
    if (engine::Camera* camera = engine::Camera::main()) camera->backgroundColor = backdrop;
}

}  // namespace game
