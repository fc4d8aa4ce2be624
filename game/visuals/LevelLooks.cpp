#include "game/visuals/LevelLooks.h"

#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/visuals/Shapes.h"
#include "game/visuals/Spin.h"

namespace game {
namespace {
constexpr float kYard = 60;  // metres of ground beyond the map, more than the camera sees past an edge
}  // namespace

using engine::GameObject;
using engine::PrimitiveType;
using engine::Vec3;

LevelLooks::LevelLooks()
    : floor_(Shapes::Solid({0.84f, 0.78f, 0.66f, 1}, 0.05f)),
      wall_(Shapes::Solid({0.46f, 0.52f, 0.66f, 1}, 0.25f)),
      wallTop_(Shapes::Solid({0.63f, 0.68f, 0.78f, 1}, 0.3f)),
      ground_(Shapes::Solid({0.3f, 0.34f, 0.3f, 1}, 0.05f)),
      crate_(Shapes::Solid({0.74f, 0.52f, 0.3f, 1}, 0.12f)),
      crateBand_(Shapes::Solid({0.5f, 0.33f, 0.18f, 1}, 0.12f)),
      coin_(Shapes::Solid({1.0f, 0.8f, 0.2f, 1}, 0.85f)),
      coinGlow_(Shapes::Flat({1.0f, 0.85f, 0.3f, 0.35f})),
      cone_(Shapes::Glass({1.0f, 0.84f, 0.3f, 0.5f}, 0.5f)) {
    floor_->SetFloat(engine::Material::kTileSize, 1);
    ground_->SetFloat(engine::Material::kTileSize, 4);
}

void LevelLooks::Floor(GameObject* root, float width, float depth) const {
    Shapes::Shape("Floor", root, PrimitiveType::Box, floor_, {width / 2, -0.05f, depth / 2},
                  {width, 0.1f, depth});
    // The yard around the building, so that past the outer walls the camera sees ground, not a void.
    Shapes::Shape("Ground", root, PrimitiveType::Box, ground_, {width / 2, -0.17f, depth / 2},
                  {width + kYard, 0.1f, depth + kYard});
}

void LevelLooks::Block(GameObject* box, LevelBlockKind kind) const {
    const bool wall = kind == LevelBlockKind::Wall;
    box->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Primitive(PrimitiveType::Box);
    box->AddComponent<engine::MeshRenderer>()->material = wall ? wall_ : crate_;
    // The parts below are children of the scaled block: their sizes are fractions of it, so turn the
    // wanted metres into those.
    const Vec3 size = box->transform().GetLocalScale();
    const auto metres = [size](float x, float y, float z) {
        return Vec3{x / size.x, y / size.y, z / size.z};
    };
    if (wall) {
        // The top edge, lighter and a little proud of the sides, is what the camera above sees of a wall.
        const Vec3 top = metres(size.x + 0.06f, 0.08f, size.z + 0.06f);
        Shapes::Shape("Top", box, PrimitiveType::Box, wallTop_, {0, 0.5f, 0}, top);
        return;
    }
    const Vec3 band = metres(size.x + 0.02f, 0.12f, size.z + 0.02f);
    for (float y : {0.18f, 0.82f})
        Shapes::Shape("Band", box, PrimitiveType::Box, crateBand_, {0, y - 0.5f, 0}, band);
    const Vec3 plank = metres(0.1f, 0.02f, size.z + 0.02f);
    for (float x : {-0.28f, 0.28f})
        Shapes::Shape("Plank", box, PrimitiveType::Box, crateBand_, {x, 0.5f, 0}, plank);
}

void LevelLooks::Cone(GameObject* cone) const {
    cone->AddComponent<engine::MeshFilter>();
    cone->AddComponent<engine::MeshRenderer>()->material = cone_;
}

void LevelLooks::Coin(GameObject* coin) const {
    GameObject* spinner = Shapes::Node("Model", coin, {0, 0.55f, 0});
    spinner->AddComponent<Spin>();
    Shapes::Shape("Face", spinner, PrimitiveType::Cylinder, coin_, {}, {0.46f, 0.07f, 0.46f}, {90, 0, 0});
    Shapes::Shape("Glow", coin, PrimitiveType::SoftDisc, coinGlow_, {0, 0.02f, 0}, {0.9f, 1, 0.9f});
}

}  // namespace game
