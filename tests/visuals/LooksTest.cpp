// The looks of the world: meshes of our own wind their outsides as the renderer's culling expects,
// every character of the catalogue wears an accessory of its own, and an enemy is dressed with every
// part its death needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/content/Catalogue.h"
#include "game/content/EnemyKinds.h"
#include "game/gameplay/Enemy.h"
#include "game/visuals/CharacterLooks.h"
#include "game/visuals/EnemyLooks.h"
#include "game/visuals/FigureMeshes.h"
#include "game/visuals/LevelLooks.h"
#include "game/visuals/Shapes.h"
#include "game/visuals/ThemeMeshes.h"
#include "support/MeshWinding.h"

namespace {

using engine::GameObject;
using engine::Mesh;
using engine::Vec3;

TEST(LooksTest, FiguresWindTheirOutsidesOutwards) {
    engine::Engine engine;
    EXPECT_EQ(meshtest::InwardTriangles(*game::FigureMeshes::Standing()), 0);
    EXPECT_EQ(meshtest::InwardTriangles(*game::FigureMeshes::Lying()), 0);
    // The search starts at 1, so a mesh with no vertices, or one wholly above that height, yields
    // 1 and fails the check below instead of passing by accident.
    float lowest = 1;
    for (Vec3 p : game::FigureMeshes::Lying()->vertices())
        lowest = std::min(lowest, p.y);
    EXPECT_NEAR(lowest, 0, 1e-4) << "the dead lie on the floor";
}

// Returns the lowest y among the vertices, in the mesh's own space before any scaling. The result
// is capped at 1, so an empty mesh gives 1 and cannot pass for one that stands at -0.5.
float Bottom(const Mesh& mesh) {
    float bottom = 1;
    for (Vec3 p : mesh.vertices())
        bottom = std::min(bottom, p.y);
    return bottom;
}

TEST(LooksTest, EveryThemeMeshWindsOutwardsAndStandsInItsBox) {
    engine::Engine engine;
    game::StageTheme theme;
    // The same theme is reused and only its wall style changes, so the props further down are
    // built with the last style of this list still set.
    for (const auto& [name, style] : game::kWallStyleNames) {
        theme.wall = style;
        const auto wall = game::ThemeMeshes::Wall(theme);
        EXPECT_EQ(meshtest::InwardTriangles(*wall), 0) << name;
        EXPECT_FLOAT_EQ(Bottom(*wall), -0.5f) << name << ": a unit box, scaled to the wall";
    }
    for (const auto& [name, kind] : game::kPropKindNames) {
        const auto prop = game::ThemeMeshes::Prop(theme, kind);
        EXPECT_EQ(meshtest::InwardTriangles(*prop), 0) << name;
        // Props get a tolerance of 1e-4, where the walls above must match -0.5 to within float
        // rounding.
        EXPECT_NEAR(Bottom(*prop), -0.5f, 1e-4) << name << ": standing on the floor";
    }
}

TEST(LooksTest, ALongCrateShowsARowOfPropsOfItsProportions) {
    engine::Engine engine;
    const game::LevelLooks looks;
    GameObject* block = GameObject::Create("Crate");
    // The block is three times as long in z as in x, and the test expects that length to be filled
    // by three props.
    block->transform().SetLocalScale({1, 1.2f, 3});
    looks.Block(block, game::LevelBlockKind::Crate);
    ASSERT_EQ(block->transform().GetChildCount(), 3);
    // Child positions are in the block's scaled space: three slots of 1/3 have their centres at
    // -1/3, 0 and 1/3, and the last one times the scale of 3 lies 1 unit from the middle.
    EXPECT_NEAR(block->transform().GetChild(2)->GetLocalPosition().z, 1.0f / 3, 1e-5);
}

TEST(LooksTest, EveryCharacterHasAnAccessoryOfItsOwn) {
    engine::Engine engine;
    auto catalogue = game::Catalogue::Load("data/catalogue.json");
    ASSERT_TRUE(catalogue) << catalogue.Error();
    GameObject* parent = GameObject::Create("Accessories");
    // Looks are compared by the ordered names of their parts alone; two accessories that differ
    // only in colour or size count as the same.
    std::set<std::vector<std::string>> looks;
    for (const game::CharacterConfig& c : catalogue->characters) {
        GameObject* accessory = game::CharacterLooks::Accessory(parent, c);
        EXPECT_FALSE(accessory->IsActiveSelf()) << c.name << " waits to be chosen";
        std::vector<std::string> parts;
        for (int i = 0; i < accessory->transform().GetChildCount(); ++i)
            parts.push_back(accessory->transform().GetChild(i)->gameObject().GetName());
        EXPECT_FALSE(parts.empty()) << c.name;
        looks.insert(parts);
    }
    // The set drops a repeated list, so a single pair of characters with equal parts leaves it one
    // short of the catalogue.
    EXPECT_EQ(looks.size(), catalogue->characters.size()) << "no two characters look alike";
}

TEST(LooksTest, AnEnemyIsDressedWithWhatItsDeathSwapsAndHides) {
    engine::Engine engine;
    auto kinds = game::EnemyKinds::Load("data/enemies.json");
    ASSERT_TRUE(kinds) << kinds.Error();
    // A boss kind's outline: its figure's proportions and the parts of its gear.
    std::set<std::pair<std::vector<float>, std::vector<std::string>>> bossOutlines;
    int bosses = 0;
    for (const auto& [name, data] : kinds->kinds) {
        GameObject* root = GameObject::Create(name);
        auto* enemy = root->AddComponent<game::Enemy>();
        enemy->SetEnabled(false);
        GameObject* model = game::Shapes::Node("Model", root);
        game::EnemyLooks::Dress(*enemy, model, data, data.enemyName, {0.5f, 0.2f, 0.2f, 1});
        if (data.revolution == game::ENEMY_REVOLUTION::BOSS) {
            // The scale is read after dressing and compared exactly, so any difference in a float
            // makes a separate outline.
            const engine::Vec3 scale = model->transform().GetLocalScale();
            std::vector<std::string> parts;
            for (int i = 0; i < enemy->phukienObject->transform().GetChildCount(); ++i)
                parts.push_back(enemy->phukienObject->transform().GetChild(i)->gameObject().GetName());
            // Bosses may share proportions or gear, but not both, since the pair is the key.
            bossOutlines.insert({{scale.x, scale.y, scale.z}, parts});
            ++bosses;
        }
        // A missing part ends the whole test here, before the checks below dereference these
        // pointers.
        ASSERT_TRUE(enemy->skinMesh && enemy->dieMesh && enemy->gunObject && enemy->phukienObject &&
                    enemy->BloodObject)
            << name;
        // If both were the same mesh, swapping them at death would change nothing on screen.
        EXPECT_NE(enemy->skinMesh->mesh, enemy->dieMesh) << name;
        EXPECT_FALSE(enemy->BloodObject->IsActiveSelf()) << name << ": no blood before death";
    }
    // The fixed count keeps the next check from passing on zero bosses, and must change when the
    // data gains or loses a boss kind.
    EXPECT_EQ(bosses, 3);
    EXPECT_EQ(bossOutlines.size(), static_cast<size_t>(bosses))
        << "every boss kind has an outline of its own";
}

}  // namespace
