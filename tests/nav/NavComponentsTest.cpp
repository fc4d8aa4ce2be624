// The navigation components in a running engine: a surface built from the level's box colliders and an
// agent walking its object around them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/nav/components/NavMeshAgent.h"
#include "engine/nav/components/NavMeshSurface.h"
#include "engine/nav/components/NavSystem.h"
#include "engine/physics/components/BoxCollider.h"
#include "engine/physics/components/PhysicsSystem.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Bakes a navigation mesh from a wall's box collider and lets an agent component move its object
// across it in engine time. The fixture owns the navigation and physics systems, which the scene's
// components work with. The surface must be built before the agent gets its destination, and
// nothing moves until Seconds runs the engine.
class NavComponents : public enginetest::EngineTest {
protected:
    std::unique_ptr<engine::NavSystem> nav = std::make_unique<engine::NavSystem>();
    std::unique_ptr<engine::PhysicsSystem> physics = std::make_unique<engine::PhysicsSystem>();
    void TearDown() override {
        // The engine goes first, so its scene's components are destroyed while both systems still
        // exist.
        engine.reset();
        physics.reset();
        nav.reset();
    }
};

TEST_F(NavComponents, AnAgentWalksItsObjectAroundAWallColliderAndStopsOnRequest) {
    GameObject* wall = GameObject::Create("wall");
    wall->transform().SetPosition({0, 0, 0});
    auto* box = wall->AddComponent<engine::BoxCollider>();
    // With the centre raised by 1.5 the box fills y 0 to 3 and z -6 to 6, so it blocks the
    // straight line from x = -3 to x = 3.
    box->SetSize({0.5f, 3, 12});
    box->SetCenter({0, 1.5f, 0});
    auto* surface = GameObject::Create("level")->AddComponent<engine::NavMeshSurface>();
    surface->size = {20, 20};
    ASSERT_TRUE(surface->BuildNavMesh());

    GameObject* walker = GameObject::Create("walker");
    walker->transform().SetPosition({-3, 0, 0});
    auto* agent = walker->AddComponent<engine::NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination({3, 0, 0}));
    EXPECT_TRUE(agent->pathPending());
    Seconds(1.0);
    ASSERT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), engine::NavPathStatus::Complete);
    EXPECT_GT(std::abs(agent->steeringTarget().z), 6);  // around an end of the wall
    EXPECT_EQ(walker->transform().GetPosition(), agent->nextPosition());
    // Turned towards where it walks.
    Vec3 forward = walker->transform().Forward(), v = agent->velocity().Normalized();
    // A dot product above 0.9 allows about 26 degrees between facing and velocity, as the object
    // may still be turning.
    EXPECT_GT(engine::Dot(forward, v), 0.9f);

    agent->SetStopped(true);
    // Leaves time to brake, so the exact position comparison below starts from standstill.
    Seconds(1.0);
    const Vec3 halted = walker->transform().GetPosition();
    Seconds(0.5);
    EXPECT_EQ(walker->transform().GetPosition(), halted);
    EXPECT_TRUE(agent->hasPath());
    agent->SetStopped(false);
    Seconds(5.0);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_LT(engine::Distance(walker->transform().GetPosition(), {3, 0, 0}), 0.05f);
}

}  // namespace
