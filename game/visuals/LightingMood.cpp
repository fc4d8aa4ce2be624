/*
 * Writes the component's two colours into the current graphics system and main camera, skipping
 * whichever is absent at that moment.
 */
#include "game/visuals/LightingMood.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsSystem.h"

namespace game {

void LightingMood::OnEnable() {
    if (engine::GraphicsSystem* graphics = engine::GraphicsSystem::Current())
        graphics->ambientLight = ambient;
    if (engine::Camera* camera = engine::Camera::main()) camera->backgroundColor = backdrop;
}

}  // namespace game
