/*
 * Builds materials and scene nodes in layers. Shape() picks a mesh detail and hands over to
 * MeshShape(), which puts a filter and a renderer on a Node(). SoftShadow() is a Shape() with a
 * Shadow() material, itself a FloorPatch() over Flat(). No state is kept between calls.
 */
#include "game/visuals/Shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"

namespace game {

using engine::GameObject;
using engine::Material;
using engine::Vec3;

std::shared_ptr<Material> Shapes::Solid(engine::Color color, float gloss) {
    auto material = std::make_shared<Material>(color);
    material->glossiness = gloss;
    return material;
}

std::shared_ptr<Material> Shapes::Flat(engine::Color color) {
    auto material = std::make_shared<Material>(color, color.a < 1);
    material->lit = false;
    return material;
}

std::shared_ptr<Material> Shapes::Glass(engine::Color color, float gloss) {
    auto material = std::make_shared<Material>(color, true);
    material->glossiness = gloss;
    return material;
}

std::shared_ptr<Material> Shapes::FloorPatch(engine::Color color) {
    auto material = Flat(color);
    material->renderQueue = Material::kTransparentQueue - 100;
    return material;
}

std::shared_ptr<Material> Shapes::Shadow(float alpha) {
    return FloorPatch({0.03f, 0.03f, 0.06f, alpha});
}

GameObject* Shapes::Node(const std::string& name, GameObject* parent, Vec3 position, Vec3 euler, Vec3 scale) {
    GameObject* node = GameObject::Create(name);
    if (parent) node->transform().SetParent(&parent->transform(), false);
    node->transform().SetLocalPose(position, engine::Quat::Euler(euler), scale);
    return node;
}

GameObject* Shapes::Shape(const std::string& name, GameObject* parent, engine::PrimitiveType type,
                          std::shared_ptr<Material> material, Vec3 position, Vec3 scale, Vec3 euler) {
    // Detail by the width around the shape's axis as it will stand (a boss's gear grows with the boss): a
    // coin or an eye needs far fewer sides than a shadow.
    const Vec3 grown = parent ? parent->transform().GetLossyScale() : Vec3::One();
    // Only x and z count, as y runs along the axis, and the sign is dropped so a mirrored scale
    // still gives a width. Under a parent scaled by 2, a scale of {0.5, 1, 0.3} gives max(1.0,
    // 0.6) = 1.0.
    const auto detail =
        engine::Mesh::DetailFor(std::max(std::abs(grown.x * scale.x), std::abs(grown.z * scale.z)));
    return MeshShape(name, parent, engine::Mesh::Primitive(type, detail), std::move(material), position,
                     scale, euler);
}

GameObject* Shapes::MeshShape(const std::string& name, GameObject* parent,
                              std::shared_ptr<const engine::Mesh> mesh, std::shared_ptr<Material> material,
                              Vec3 position, Vec3 scale, Vec3 euler) {
    // Node() takes euler before scale, the reverse of this method; both are Vec3, so a swap would
    // compile unnoticed.
    GameObject* node = Node(name, parent, position, euler, scale);
    node->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    node->AddComponent<engine::MeshRenderer>()->material = std::move(material);
    return node;
}

GameObject* Shapes::SoftShadow(GameObject* parent, float diameter, float alpha) {
    // Raised 0.015 in the parent's units so the disc does not lie in the same plane as a floor at
    // the parent's origin, where the two would flicker. The parent's scale also multiplies the
    // diameter: 1.2 under a parent scaled by 2 spans 2.4.
    return Shape("Shadow", parent, engine::PrimitiveType::SoftDisc, Shadow(alpha), {0, 0.015f, 0},
                 {diameter, 1, diameter});
}

engine::Mat4 Shapes::Place(Vec3 position, Vec3 scale, Vec3 euler) {
    return engine::Mat4::TRS(position, engine::Quat::Euler(euler), scale);
}

}  // namespace game
