// The few calls every look of the world is built from: materials of one colour and child nodes that
// show a shape. Looks are made of the engine's built-in shapes and of meshes combined from them, so
// the game ships no model files and every thing of one shape is drawn in one call.
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

namespace game {

class Shapes {
public:
    /// A lit, opaque material; `gloss` 0 matte .. 1 mirror-like.
    static std::shared_ptr<engine::Material> Solid(engine::Color color, float gloss = 0.2f);
    /// An unlit material: the colour shows as it is whatever the light (effects, markers), see-through
    /// when its alpha is below 1.
    static std::shared_ptr<engine::Material> Flat(engine::Color color);
    /// A see-through lit material (a shield, a cone): shaded by the light, with its highlight.
    static std::shared_ptr<engine::Material> Glass(engine::Color color, float gloss);
    /// An unlit see-through patch lying on the floor (a glow under a coin): drawn with the shadows, before
    /// the cones, so that a cone is never hidden by it and the floor's patches go in one batch.
    static std::shared_ptr<engine::Material> FloorPatch(engine::Color color);
    /// The soft dark patch under a character (a FloorPatch).
    static std::shared_ptr<engine::Material> Shadow(float alpha);

    /// An empty child of `parent` (or a root when it is null) at a local pose; angles in degrees.
    static engine::GameObject* Node(const std::string& name, engine::GameObject* parent,
                                    engine::Vec3 position = {}, engine::Vec3 euler = {},
                                    engine::Vec3 scale = engine::Vec3::One());
    /// A child that shows a built-in shape.
    static engine::GameObject* Shape(const std::string& name, engine::GameObject* parent,
                                     engine::PrimitiveType type, std::shared_ptr<engine::Material> material,
                                     engine::Vec3 position, engine::Vec3 scale, engine::Vec3 euler = {});
    /// A child that shows any mesh.
    static engine::GameObject* MeshShape(const std::string& name, engine::GameObject* parent,
                                         std::shared_ptr<const engine::Mesh> mesh,
                                         std::shared_ptr<engine::Material> material,
                                         engine::Vec3 position = {}, engine::Vec3 scale = engine::Vec3::One(),
                                         engine::Vec3 euler = {});
    /// A soft shadow of `diameter` metres on the floor under `parent`'s origin.
    static engine::GameObject* SoftShadow(engine::GameObject* parent, float diameter, float alpha = 0.45f);
    /// The matrix of a piece placed at a pose (for Mesh::Combine).
    static engine::Mat4 Place(engine::Vec3 position, engine::Vec3 scale, engine::Vec3 euler = {});
};

}  // namespace game
