// The component layer in a running engine: transforms in and out of the world, trigger callbacks on
// both objects, bullets, characters and the ray-cast facade.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/components/BoxCollider.h"
#include "engine/physics/components/CapsuleCollider.h"
#include "engine/physics/components/CharacterController.h"
#include "engine/physics/components/Physics.h"
#include "engine/physics/components/PhysicsSystem.h"
#include "engine/physics/components/Rigidbody.h"
#include "engine/physics/components/SphereCollider.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Records the trigger callbacks its object hears, as "enter:<other object>" / "exit:<other object>".
struct TriggerSpy : engine::Component {
    // Kept in the order heard, so comparing the whole list also catches a repeated enter or exit.
    std::vector<std::string> heard;
    void OnTriggerEnter(engine::Collider& other) override {
        heard.push_back("enter:" + other.gameObject().GetName());
    }
    void OnTriggerExit(engine::Collider& other) override {
        heard.push_back("exit:" + other.gameObject().GetName());
    }
};

// Walks its character controller along +x with gravity, every fixed step.
struct Walker : engine::Component {
    float speed = 3;
    float vy = 0;
    void FixedUpdate() override {
        auto* cc = GetComponent<engine::CharacterController>();
        // On the ground the speed is held at -1 instead of 0, so the next move still presses down
        // and can find the floor again. In the air gravity adds up: the first step of 0.02 s from
        // rest gives -0.4.
        vy = cc->isGrounded() ? -1 : vy - 20 * engine::Time::fixedDeltaTime();
        cc->Move(Vec3{speed, vy, 0} * engine::Time::fixedDeltaTime());
    }
};

constexpr int kWallLayer = 3, kRangeLayer = 4;

engine::PhysicsSettings Settings() {
    engine::PhysicsSettings settings;
    settings.collisions.Set(kWallLayer, kRangeLayer, false);  // the attack range looks for enemies only
    return settings;
}

class PhysicsComponents : public enginetest::EngineTest {
protected:
    // A member with an initialiser, so the system exists before a test body adds its first
    // collider.
    std::unique_ptr<engine::PhysicsSystem> physics = std::make_unique<engine::PhysicsSystem>(Settings());
    void TearDown() override {
        // The engine goes first, so its teardown still finds a physics system. Left to the
        // destructors the order would be reversed, because members of this class are destroyed
        // before those of the base.
        engine.reset();
        physics.reset();
    }

    // The position is the middle of the wall's base: the collider's centre is raised by half the
    // height. A size of {1, 3, 10} at {6, 0, 0} spans x 5.5 to 6.5 and y 0 to 3.
    GameObject* Wall(Vec3 at, Vec3 size) {
        GameObject* go = GameObject::Create("wall");
        go->layer = kWallLayer;
        go->transform().SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetCenter({0, size.y / 2, 0});
        return go;
    }
    GameObject* Player(Vec3 at) {
        GameObject* player = GameObject::Create("player");
        player->transform().SetPosition(at);
        player->AddComponent<engine::CharacterController>()->SetCenter({0, 1, 0});
        player->AddComponent<Walker>();
        // The attack range: a trigger sphere on a child node.
        GameObject* range = GameObject::Create("range");
        range->layer = kRangeLayer;
        // The range has to stay the player's first child: the walking test finds it with
        // GetChild(0).
        range->transform().SetParent(&player->transform(), false);
        auto* sphere = range->AddComponent<engine::SphereCollider>();
        sphere->SetTrigger(true);
        sphere->SetRadius(1.5f);
        sphere->SetCenter({0, 1, 0});
        return player;
    }
    GameObject* Enemy(Vec3 at) {
        GameObject* enemy = GameObject::Create("enemy");
        enemy->transform().SetPosition(at);
        // Kinematic, so the tests alone decide where the enemy stands, through its transform.
        enemy->AddComponent<engine::Rigidbody>()->SetKinematic(true);
        enemy->AddComponent<engine::CapsuleCollider>()->SetCenter({0, 1, 0});
        return enemy;
    }
};

TEST_F(PhysicsComponents, ACharacterWalksUntilAWallAndItsChildTriggerMeetsAnEnemyOnceEachWay) {
    Wall({6, 0, 0}, {1, 3, 10});  // face at x = 5.5
    GameObject* player = Player({0, 0.5f, 0});
    auto* rangeSpy = player->transform().GetChild(0)->gameObject().AddComponent<TriggerSpy>();
    GameObject* enemy = Enemy({5, 0, 3});  // 3 m off the walking line: out of the sphere's reach of 2
    auto* enemySpy = enemy->AddComponent<TriggerSpy>();
    // One second at 3 m/s brings the player to about x = 3, and the drop from 0.5 m is over well
    // before that.
    Seconds(1.0);
    auto* cc = player->GetComponent<engine::CharacterController>();
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_FLOAT_EQ(player->transform().GetPosition().y, 0);
    EXPECT_TRUE(rangeSpy->heard.empty());
    // At 1.2 off the line the enemy comes within the reach of 2 once the gap in x falls below
    // sqrt(4 - 1.44) = 1.6, near x = 3.4. The two capsules stay at least 1.2 apart, more than
    // their radii of 0.5 + 0.5, so it is the wall that stops the player.
    enemy->transform().SetPosition({5, 0, 1.2f});  // steps closer; its body follows by itself
    Seconds(2.0);
    EXPECT_NEAR(player->transform().GetPosition().x, 5.5f - 0.5f, 0.02f);  // stopped by the wall
    EXPECT_EQ(rangeSpy->heard, std::vector<std::string>{"enter:enemy"});
    EXPECT_EQ(enemySpy->heard, std::vector<std::string>{"enter:range"});
    // The enemy dies: the contact ends once, at the end of that frame (the dead hear nothing more).
    GameObject::Destroy(enemy);
    Frames(2);
    EXPECT_EQ(rangeSpy->heard, (std::vector<std::string>{"enter:enemy", "exit:enemy"}));
}

TEST_F(PhysicsComponents, ABulletLaunchedWithAVelocityChangeCarriesItsTransformIntoTheTarget) {
    GameObject* target = Enemy({10, 0, 0});
    auto* targetSpy = target->AddComponent<TriggerSpy>();
    GameObject* bullet = GameObject::Create("bullet");
    bullet->transform().SetPosition({0, 1, 0});
    auto* body = bullet->AddComponent<engine::Rigidbody>();
    auto* sphere = bullet->AddComponent<engine::SphereCollider>();
    sphere->SetTrigger(true);
    sphere->SetRadius(0.1f);
    auto* bulletSpy = bullet->AddComponent<TriggerSpy>();
    body->AddForce({40, 0, 0}, engine::ForceMode::VelocityChange);
    // The collider takes its type from the Rigidbody on the same object, which was left
    // non-kinematic.
    EXPECT_EQ(sphere->bodyType(), engine::BodyType::Dynamic);
    Frames(6);  // 5 fixed steps of 0.02 s
    // 0.1 s at 40 m/s is 4 m, still well short of the target at 10.
    EXPECT_NEAR(bullet->transform().GetPosition().x, 40 * 0.1f, 1e-3);
    // The flight now reaches about 12 m, beyond the target, so an exit may have been heard as
    // well; the checks look at the first entry only.
    Seconds(0.2);
    EXPECT_EQ(bulletSpy->heard.front(), "enter:enemy");
    EXPECT_EQ(targetSpy->heard.front(), "enter:bullet");
}

TEST_F(PhysicsComponents, RaycastReportsTheChildColliderItHitsAndFollowsMovedObjects) {
    GameObject* enemy = Enemy({5, 0, 0});
    GameObject* shield = GameObject::Create("shield");
    shield->transform().SetParent(&enemy->transform(), false);
    // One metre nearer to the ray's origin than the enemy, so the ray has to meet the child's
    // collider first.
    shield->transform().SetLocalPosition({-1, 0, 0});
    shield->AddComponent<engine::BoxCollider>()->SetCenter({0, 1, 0});
    // Both casts wait two frames, which lets the transforms reach the physics world.
    Frames(2);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().GetName(), "shield");
    EXPECT_TRUE(hit.transform()->IsChildOf(&enemy->transform()));
    // The shield's centre is at 5 - 1 = 4 and its near face half a metre before that.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4);
    // Only the parent is moved. The shield goes with it from x = 4 to 7, which puts its near face
    // at 6.5.
    enemy->transform().SetPosition({8, 0, 0});
    Frames(2);
    ASSERT_TRUE(engine::Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-4);
    // The same ray cut to 6 ends half a metre short of that face.
    EXPECT_FALSE(engine::Physics::Raycast({0, 1, 0}, {1, 0, 0}, 6, engine::kAllLayers));
}

}  // namespace
