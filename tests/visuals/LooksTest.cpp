// The looks of the world: meshes of our own wind their outsides as the renderer's culling expects,
// every character of the catalogue wears an accessory of its own, and an enemy is dressed with every
// part its death needs.
#include <gtest/gtest.h>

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
#include "support/MeshWinding.h"

namespace {

using engine::GameObject;
using engine::Mesh;
using engine::Vec3;

const Mesh& MeshOf(GameObject* object) {
    return *object->GetComponent<engine::MeshFilter>()->mesh;
}

TEST(LooksTest, FiguresAndBlocksWindTheirOutsidesOutwards) {
    engine::Engine engine;
    EXPECT_EQ(meshtest::InwardTriangles(*game::FigureMeshes::Standing()), 0);
    EXPECT_EQ(meshtest::InwardTriangles(*game::FigureMeshes::Lying()), 0);
    float lowest = 1;
    for (Vec3 p : game::FigureMeshes::Lying()->vertices())
        lowest = std::min(lowest, p.y);
    EXPECT_NEAR(lowest, 0, 1e-4) << "the dead lie on the floor";

    const game::LevelLooks looks;
    for (game::LevelBlockKind kind : {game::LevelBlockKind::Wall, game::LevelBlockKind::Crate}) {
        GameObject* block = GameObject::Create("Block");
        looks.Block(block, kind);
        EXPECT_EQ(meshtest::InwardTriangles(MeshOf(block)), 0) << static_cast<int>(kind);
        float bottom = 1;
        for (Vec3 p : MeshOf(block).vertices())
            bottom = std::min(bottom, p.y);
        EXPECT_EQ(bottom, -0.5f) << "a unit box, scaled to the block";
    }
}

TEST(LooksTest, EveryCharacterHasAnAccessoryOfItsOwn) {
    engine::Engine engine;
    auto catalogue = game::Catalogue::Load("data/catalogue.json");
    ASSERT_TRUE(catalogue) << catalogue.Error();
    GameObject* parent = GameObject::Create("Accessories");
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
    EXPECT_EQ(looks.size(), catalogue->characters.size()) << "no two characters look alike";
}

TEST(LooksTest, AnEnemyIsDressedWithWhatItsDeathSwapsAndHides) {
    engine::Engine engine;
    auto kinds = game::EnemyKinds::Load("data/enemies.json");
    ASSERT_TRUE(kinds) << kinds.Error();
    for (const auto& [name, data] : kinds->kinds) {
        GameObject* root = GameObject::Create(name);
        auto* enemy = root->AddComponent<game::Enemy>();
        enemy->SetEnabled(false);
        game::EnemyLooks::Dress(*enemy, game::Shapes::Node("Model", root), data, {0.5f, 0.2f, 0.2f, 1});
        ASSERT_TRUE(enemy->skinMesh && enemy->dieMesh && enemy->gunObject && enemy->phukienObject &&
                    enemy->BloodObject)
            << name;
        EXPECT_NE(enemy->skinMesh->mesh, enemy->dieMesh) << name;
        EXPECT_FALSE(enemy->BloodObject->IsActiveSelf()) << name << ": no blood before death";
    }
}

}  // namespace
