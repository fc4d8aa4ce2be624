/*
 * Takes the light's direction from its transform's forward axis and keeps it registered with
 * GraphicsSystem while enabled.
 */
#include "engine/graphics/Light.h"

#include "engine/core/Transform.h"
#include "engine/graphics/GraphicsSystem.h"

namespace engine {

Vec3 Light::direction() const {
    return transform().Forward().Normalized();
}

void Light::OnEnable() {
    GraphicsSystem::Register(this);
}

void Light::OnDisable() {
    GraphicsSystem::Unregister(this);
}

}  // namespace engine
