// The plain looks of the world until it gets its art: shapes of one colour for walls, characters, cones,
// coins and effects, each on a "Model" part of its object so that a prettier one can replace it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

namespace game {

class WorldVisuals {
public:
    /// A solid material of one colour.
    static std::shared_ptr<engine::Material> Solid(engine::Color color, bool lit = true);
    /// A see-through, unlit material (cones, markers).
    static std::shared_ptr<engine::Material> Glass(engine::Color color);
    /// A child of `parent` that shows `shape` with `material`, at a local position and scale.
    static engine::GameObject* Shape(const std::string& name, engine::GameObject* parent,
                                     engine::PrimitiveType shape, std::shared_ptr<engine::Material> material,
                                     engine::Vec3 position, engine::Vec3 scale);
    /// A standing character body: a capsule of `height` and `radius` on the floor, in `color`.
    static engine::GameObject* Body(engine::GameObject* model, engine::Color color, float radius,
                                    float height);
};

}  // namespace game
