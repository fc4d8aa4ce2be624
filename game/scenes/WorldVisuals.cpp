/*
 * Makes simple coloured objects from primitive meshes: a material comes from Solid or Glass, and
 * Shape puts it on a new node with a mesh.
 */
#include "game/scenes/WorldVisuals.h"

#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"

namespace game {

using engine::GameObject;

std::shared_ptr<engine::Material> WorldVisuals::Solid(engine::Color color, bool lit) {
    auto material = std::make_shared<engine::Material>(color);
    material->lit = lit;
    return material;
}

std::shared_ptr<engine::Material> WorldVisuals::Glass(engine::Color color) {
    auto material = std::make_shared<engine::Material>(color, true);
    material->lit = false;
    return material;
}

// Without a parent the node stays at the top of the scene. The material is shared, not copied, so
// recolouring one handed to several shapes recolours them all.
GameObject* WorldVisuals::Shape(const std::string& name, GameObject* parent, engine::PrimitiveType shape,
                                std::shared_ptr<engine::Material> material, engine::Vec3 position,
                                engine::Vec3 scale) {
    GameObject* node = GameObject::Create(name);
    if (parent) node->transform().SetParent(&parent->transform(), false);
    node->transform().SetLocalPose(position, engine::Quat::Identity(), scale);
    node->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Primitive(shape);
    node->AddComponent<engine::MeshRenderer>()->material = std::move(material);
    return node;
}

// For a radius of 0.4 and a height of 1.8 the scale is (0.8, 0.9, 0.8) and the centre is at 0.9,
// so the body spans 0 to 1.8.
GameObject* WorldVisuals::Body(GameObject* model, engine::Color color, float radius, float height) {
    // The primitive capsule is a unit across and two units tall, centred on its origin.
    return Shape("Body", model, engine::PrimitiveType::Capsule, Solid(color), {0, height / 2, 0},
                 {radius * 2, height / 2, radius * 2});
}

}  // namespace game
