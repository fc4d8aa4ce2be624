#include "game/visuals/LevelLooks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/visuals/Shapes.h"
#include "game/visuals/Spin.h"
#include "game/visuals/StageMood.h"
#include "game/visuals/ThemeMeshes.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec3;

constexpr float kYard = 60;  // metres of ground beyond the map, more than the camera sees past an edge

/// The theme's floor as the renderer paints it, each pattern with the joints it has always had.
engine::SurfacePattern FloorSurface(const StageTheme& t) {
    using Layout = engine::SurfacePattern::Layout;
    engine::SurfacePattern p{Layout::Tiles, t.tile, 0, 1, t.floorColour, t.floorAlt, t.floorJoint};
    switch (t.floor) {
        case FloorPattern::Tiles:
        case FloorPattern::Checker:
            p.layout = t.floor == FloorPattern::Tiles ? Layout::Tiles : Layout::Checker;
            p.joint = std::min(0.04f, t.tile * 0.05f);
            p.variation = 0.6f;  // tiles of one batch, not planks of many trees
            break;
        case FloorPattern::Planks:
            p.layout = Layout::Planks;
            p.joint = 0.012f;
            break;
        case FloorPattern::Flagstones:
            p.layout = Layout::Flagstones;
            p.joint = 0.05f;
            break;
        case FloorPattern::Lawn:
            p.layout = Layout::Stripes;  // mown: no joints
            break;
        case FloorPattern::Herringbone:
            p.layout = Layout::BasketWeave;
            p.joint = 0.01f;
            break;
    }
    return p;
}

}  // namespace

using engine::GameObject;
using engine::PrimitiveType;

LevelLooks::LevelLooks(const StageTheme& theme)
    : theme_(theme),
      wallMesh_(ThemeMeshes::Wall(theme)),
      propMesh_(ThemeMeshes::Prop(theme, theme.props)),
      floor_(Shapes::Solid(Color::White(), 0.08f)),
      ground_(Shapes::Solid(theme.ground, 0.05f)),
      coin_(Shapes::Solid({1.0f, 0.8f, 0.2f, 1}, 0.85f)),
      coinGlow_(Shapes::FloorPatch({1.0f, 0.85f, 0.3f, 0.35f})),
      cone_(Shapes::Glass({1.0f, 0.84f, 0.3f, 0.5f}, 0.5f)),
      alarmCone_(Shapes::Flat(kAlarmColour)) {
    floor_->pattern = FloorSurface(theme);
    ground_->pattern = engine::SurfacePattern::FaintChecker(4);
}

void LevelLooks::Floor(GameObject* root, float width, float depth) const {
    Shapes::Shape("Floor", root, PrimitiveType::Box, floor_, {width / 2, -0.05f, depth / 2},
                  {width, 0.1f, depth});
    // The yard around the building, so that past the outer walls the camera sees ground, not a void.
    Shapes::Shape("Ground", root, PrimitiveType::Box, ground_, {width / 2, -0.17f, depth / 2},
                  {width + kYard, 0.1f, depth + kYard});
}

void LevelLooks::Mood(GameObject* root) const {
    auto* mood = root->AddComponent<StageMood>();
    mood->sunTint = theme_.sunTint;
    mood->ambientTint = theme_.ambientTint;
}

void LevelLooks::Block(GameObject* box, LevelBlockKind kind) const {
    if (kind == LevelBlockKind::Wall) {
        box->AddComponent<engine::MeshFilter>()->mesh = wallMesh_;
        box->AddComponent<engine::MeshRenderer>()->material =
            BlockMaterial(walls_, box->transform().GetLocalScale().y, 0.25f,
                          [&](float height) { return ThemeMeshes::WallPattern(theme_, height); });
        return;
    }
    // A prop keeps its proportions: a crate three times as long as it is deep shows three props in a row.
    const Vec3 size = box->transform().GetLocalScale();
    const std::shared_ptr<engine::Material>& material =
        BlockMaterial(props_, size.y, 0.15f,
                      [&](float height) { return ThemeMeshes::PropPattern(theme_, theme_.props, height); });
    const bool alongX = size.x >= size.z;
    const float ratio = alongX ? size.x / size.z : size.z / size.x;
    const int count = std::max(1, static_cast<int>(std::lround(ratio)));
    const float share = 1.0f / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float at = (static_cast<float>(i) + 0.5f) * share - 0.5f;
        Shapes::MeshShape("Prop " + std::to_string(i), box, propMesh_, material,
                          alongX ? Vec3{at, 0, 0} : Vec3{0, 0, at},
                          alongX ? Vec3{share, 1, 1} : Vec3{1, 1, share});
    }
}

template <class Pattern>
const std::shared_ptr<engine::Material>& LevelLooks::BlockMaterial(MaterialsByHeight& cache, float height,
                                                                   float gloss, Pattern pattern) {
    const engine::SurfacePattern painted = pattern(height);
    // Unpainted blocks look the same at every height: one material keeps them in one draw.
    std::shared_ptr<engine::Material>& material =
        cache[painted.layout == engine::SurfacePattern::Layout::None ? 0 : height];
    if (!material) {
        material = Shapes::Solid(Color::White(), gloss);
        material->pattern = painted;
    }
    return material;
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
