#include "game/visuals/LevelLooks.h"

#include <array>
#include <vector>

#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/visuals/Shapes.h"
#include "game/visuals/Spin.h"

namespace game {
namespace {

using engine::Color;
using engine::Mesh;
using engine::Vec3;

constexpr float kYard = 60;  // metres of ground beyond the map, more than the camera sees past an edge

// The parts of a block are in its vertex colours, which multiply its material's colour: one mesh per
// kind of block, whatever its size, so every wall (and every crate) of a level is one instance of one
// mesh. The underside is left out: nothing ever sees it.
struct BlockBuilder : engine::MeshBuilder {
    /// A quad of the unit box: corner `o`, edges `u` and `v`, wound clockwise from outside.
    void Face(Vec3 o, Vec3 u, Vec3 v, Vec3 normal, Color colour) {
        const uint32_t first = Add(o, normal, colour);
        Add(o + u, normal, colour);
        Add(o + u + v, normal, colour);
        Add(o + v, normal, colour);
        Quad(first, first + 1, first + 2, first + 3);
    }
    /// The four sides, in horizontal strips from the bottom: `cuts` are the heights (0..1) where the
    /// colour changes, `strips` the colours between them.
    void Sides(std::initializer_list<float> cuts, std::initializer_list<Color> strips) {
        const std::vector<float> at(cuts);
        const std::vector<Color> colour(strips);
        // Each side: its outward normal, and the edge along it seen from outside left to right.
        const std::array<std::pair<Vec3, Vec3>, 4> sides{{{{0, 0, 1}, {-1, 0, 0}},
                                                          {{0, 0, -1}, {1, 0, 0}},
                                                          {{1, 0, 0}, {0, 0, 1}},
                                                          {{-1, 0, 0}, {0, 0, -1}}}};
        for (const auto& [normal, along] : sides)
            for (size_t i = 0; i + 1 < at.size(); ++i) {
                const Vec3 corner = normal * 0.5f - along * 0.5f + Vec3{0, at[i] - 0.5f, 0};
                Face(corner, Vec3{0, at[i + 1] - at[i], 0}, along, normal, colour[i]);
            }
    }
};

/// A wall: slate sides, and a lighter top, which is what the camera above sees of a wall.
std::shared_ptr<const Mesh> WallMesh() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        BlockBuilder b;
        b.Sides({0, 1}, {Color::White()});
        b.Face({-0.5f, 0.5f, 0.5f}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {1.37f, 1.31f, 1.18f, 1});
        return b.Finish();
    }();
    return mesh;
}

/// A crate: planks with two darker bands round it and two darker battens across the top.
std::shared_ptr<const Mesh> CrateMesh() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        const Color band{0.68f, 0.64f, 0.6f, 1}, wood = Color::White();
        BlockBuilder b;
        b.Sides({0, 0.12f, 0.24f, 0.76f, 0.88f, 1}, {wood, band, wood, band, wood});
        const float cuts[] = {-0.5f, -0.33f, -0.23f, 0.23f, 0.33f, 0.5f};
        for (int i = 0; i < 5; ++i)
            b.Face({cuts[i], 0.5f, 0.5f}, {cuts[i + 1] - cuts[i], 0, 0}, {0, 0, -1}, {0, 1, 0},
                   i % 2 == 1 ? band : wood);
        return b.Finish();
    }();
    return mesh;
}

}  // namespace

using engine::GameObject;
using engine::PrimitiveType;

LevelLooks::LevelLooks()
    : floor_(Shapes::Solid({0.84f, 0.78f, 0.66f, 1}, 0.05f)),
      wall_(Shapes::Solid({0.46f, 0.52f, 0.66f, 1}, 0.25f)),
      ground_(Shapes::Solid({0.3f, 0.34f, 0.3f, 1}, 0.05f)),
      crate_(Shapes::Solid({0.74f, 0.52f, 0.3f, 1}, 0.12f)),
      coin_(Shapes::Solid({1.0f, 0.8f, 0.2f, 1}, 0.85f)),
      coinGlow_(Shapes::FloorPatch({1.0f, 0.85f, 0.3f, 0.35f})),
      cone_(Shapes::Glass({1.0f, 0.84f, 0.3f, 0.5f}, 0.5f)),
      alarmCone_(Shapes::Flat(kAlarmColour)) {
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
    box->AddComponent<engine::MeshFilter>()->mesh = wall ? WallMesh() : CrateMesh();
    box->AddComponent<engine::MeshRenderer>()->material = wall ? wall_ : crate_;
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
