// The sight tests of an enemy's line of sight: the cone's strict limits, touch range, and what a ray
// that meets something first means (the target's own child shows it, anything else hides it).
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "engine/physics/components/BoxCollider.h"
#include "engine/physics/components/CapsuleCollider.h"
#include "game/gameplay/PhysicsLayers.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class Sight : public gameplaytest::GameplayTest {
protected:
    /// An enemy at the origin facing +z: a 60-degree cone, 6 m long, seeing 1 m above its feet.
    game::EnemyLOS* Watcher(float angle = 60) {
        GameObject* e = GameObject::Create("watcher");
        auto* enemy = e->AddComponent<game::Enemy>();
        enemy->eData.vision_angle = angle;
        enemy->eData.vision_range = 6;
        enemy->eData.vision_height = 1;
        auto* los = e->AddComponent<game::EnemyLOS>();
        los->enemy = enemy;
        los->vision_mask = game::PhysicsLayers::kSightMask;
        return los;
    }
    /// A body on the player's layer standing at `at`.
    GameObject* Body(const std::string& name, Vec3 at) {
        GameObject* body = GameObject::Create(name);
        body->layer = game::PhysicsLayers::Player;
        body->transform().SetPosition(at);
        auto* capsule = body->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetCenter({0, 1, 0});
        return body;
    }
    GameObject* Box(const std::string& name, int layer, Vec3 at, GameObject* parent = nullptr) {
        GameObject* box = GameObject::Create(name);
        box->layer = layer;
        if (parent) box->transform().SetParent(&parent->transform(), false);
        box->transform().SetPosition(at);
        auto* collider = box->AddComponent<engine::BoxCollider>();
        collider->SetSize({1, 2, 0.2f});
        collider->SetCenter({0, 1, 0});
        return box;
    }
};

TEST_F(Sight, EveryLimitIsStrict) {
    game::EnemyLOS* narrow = Watcher();
    game::EnemyLOS* wide = Watcher(180);  // half-angle 90: a target straight to the side lies on the limit
    GameObject* target = Body("target", {});
    Frames(1);
    struct Case {
        const char* what;
        game::EnemyLOS* los;
        Vec3 at;
        bool seen;
    };
    const Case cases[] = {
        {"well inside", narrow, {0, 0, 3}, true},
        {"just inside the range", narrow, {0, 0, 5.99f}, true},
        {"exactly at the range", narrow, {0, 0, 6}, false},
        {"just below the height", narrow, {0, 0.99f, 3}, true},
        {"exactly at the height", narrow, {0, 1, 3}, false},
        {"1.5 m above", narrow, {0, 1.5f, 3}, false},
        {"just inside the half-angle", wide, {3, 0, 0.05f}, true},
        {"exactly at the half-angle", wide, {3, 0, 0}, false},
        {"behind, within touch range", narrow, {0, 0, -0.8f}, true},
        {"behind, out of touch range", narrow, {0, 0, -1.2f}, false},
    };
    for (const Case& c : cases) {
        target->transform().SetPosition(c.at);
        EXPECT_EQ(c.los->CanSeeObject(*target), c.seen) << c.what;
        EXPECT_EQ(c.los->canSeeObject, c.seen) << c.what;
    }
    // Without the angle condition the side is seen; touching needs only the distance.
    target->transform().SetPosition({3, 0, 0});
    EXPECT_TRUE(narrow->CouldSeeObject(*target));
    target->transform().SetPosition({0, 0, -0.99f});
    EXPECT_TRUE(narrow->CanTouchObject(*target));
    target->SetActive(false);
    target->transform().SetPosition({0, 0, 3});
    EXPECT_FALSE(narrow->CanSeeObject(*target)) << "an inactive object is never seen";
}

TEST_F(Sight, AHitOnTheTargetsOwnChildShowsItAndAnyOtherHitHidesIt) {
    game::EnemyLOS* los = Watcher();
    GameObject* target = Body("target", {0, 0, 4});
    Box("shield", game::PhysicsLayers::Player, {0, 0, 3}, target);  // the target's own part, in front of it
    Frames(2);
    EXPECT_TRUE(los->CanSeeObject(*target));

    GameObject* other = Body("bystander", {0, 0, 2});
    Frames(2);
    EXPECT_FALSE(los->CanSeeObject(*target)) << "someone else stands in the way";
    GameObject::Destroy(other);
    GameObject* crate = Box("crate", game::PhysicsLayers::Wall, {0, 0, 1.5f});
    Frames(2);
    EXPECT_FALSE(los->CanSeeObject(*target)) << "a crate stands in the way";
    GameObject::Destroy(crate);
    Frames(2);
    EXPECT_TRUE(los->CanSeeObject(*target));
}

TEST_F(Sight, AVisionTargetIsSeenOnlyWhileItIsVisibleAndAlive) {
    game::EnemyLOS* los = Watcher();
    GameObject* target = Body("target", {0, 0, 3});
    auto* vt = target->AddComponent<game::VisionTarget>();
    Frames(1);
    EXPECT_TRUE(los->CanSeeVisionTarget(vt));
    vt->visible = false;
    EXPECT_FALSE(los->CanSeeVisionTarget(vt));
    EXPECT_FALSE(los->canSeeVisionTarget);
    EXPECT_FALSE(los->CanSeeVisionTarget(nullptr));
}

}  // namespace
