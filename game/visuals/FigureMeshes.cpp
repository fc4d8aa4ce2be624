#include "game/visuals/FigureMeshes.h"

#include <vector>

#include "game/visuals/Shapes.h"

namespace game {
namespace {

using engine::Color;
using engine::Mesh;
using engine::MeshPart;
using engine::PrimitiveType;
using engine::Vec3;

/// Coarse pieces: a figure is about sixty pixels tall and there may be a dozen of them, and a software
/// OpenGL pays for every triangle on the main thread, so a figure is kept to about 400 triangles.
struct Pieces {
    std::shared_ptr<Mesh> limb = Mesh::CreatePrimitive(PrimitiveType::Capsule, 6);
    std::shared_ptr<Mesh> torso = Mesh::CreatePrimitive(PrimitiveType::Capsule, 8);
    std::shared_ptr<Mesh> head = Mesh::CreatePrimitive(PrimitiveType::Sphere, 8);
};

std::vector<MeshPart> FigureParts(const Pieces& pieces, const engine::Mat4& pose) {
    const Mesh* limb = pieces.limb.get();
    const Color limbs{0.62f, 0.62f, 0.66f, 1}, arms{0.84f, 0.84f, 0.86f, 1};
    auto at = [&pose](Vec3 position, Vec3 scale) { return pose * Shapes::Place(position, scale); };
    return {
        {limb, at({-0.14f, 0.34f, 0}, {0.26f, 0.32f, 0.28f}), limbs},
        {limb, at({0.14f, 0.34f, 0}, {0.26f, 0.32f, 0.28f}), limbs},
        {pieces.torso.get(), at({0, 1.0f, 0}, {0.64f, 0.42f, 0.46f}), Color::White()},
        {limb, at({-0.4f, 1.02f, 0.02f}, {0.19f, 0.3f, 0.19f}), arms},
        {limb, at({0.4f, 1.02f, 0.02f}, {0.19f, 0.3f, 0.19f}), arms},
        {pieces.head.get(), at(FigureMeshes::kHead, Vec3::One() * FigureMeshes::kHeadSize), Color::White()},
    };
}

}  // namespace

std::shared_ptr<const Mesh> FigureMeshes::Standing() {
    // Immutable once built, like the engine's primitives: safe to share between runs.
    static const std::shared_ptr<const Mesh> mesh = [] {
        const Pieces pieces;  // outlives the parts that point at it
        return Mesh::Combine(FigureParts(pieces, engine::Mat4::Identity()));
    }();
    return mesh;
}

std::shared_ptr<const Mesh> FigureMeshes::Lying() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        // Tipped onto its back (the head goes to -z), then its back set on the floor and its middle under
        // the origin, where the standing figure stood.
        const Pieces pieces;
        const auto tipped = Mesh::Combine(FigureParts(pieces, Shapes::Place({}, Vec3::One(), {-90, 0, 0})));
        float lowest = 0;
        for (Vec3 v : tipped->vertices())
            lowest = std::min(lowest, v.y);
        const Vec3 centre = tipped->boundsCentre();
        const MeshPart placed{tipped.get(), Shapes::Place({-centre.x, -lowest, -centre.z}, Vec3::One())};
        return Mesh::Combine(std::span(&placed, 1));
    }();
    return mesh;
}

}  // namespace game
