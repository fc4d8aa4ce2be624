// Navigation meshes and agents over small hand-made floors and the shared walled level.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "support/WalledLevel.h"

namespace {

using engine::NavAgent;
using engine::NavMesh;
using engine::NavMeshSource;
using engine::NavPathStatus;
using engine::Vec3;

constexpr float kStep = 0.02f;

// A 20 x 20 floor split by a wall along z from -6 to 6 at x = 0, and a closed 3 x 3 room around (6, 6).
NavMeshSource SplitFloor() {
    NavMeshSource source;
    source.floorMin = {-10, -10};
    source.floorMax = {10, 10};
    source.obstacles = {{{0, 1.5f, 0}, {0.25f, 1.5f, 6}},
                        {{6, 1, 4.5f}, {1.75f, 1, 0.25f}},
                        {{6, 1, 7.5f}, {1.75f, 1, 0.25f}},
                        {{4.5f, 1, 6}, {0.25f, 1, 1.75f}},
                        {{7.5f, 1, 6}, {0.25f, 1, 1.75f}}};
    return source;
}

std::shared_ptr<NavMesh> Build(const NavMeshSource& source) {
    std::string error;
    std::shared_ptr<NavMesh> mesh = NavMesh::Build(source, {}, &error);
    EXPECT_TRUE(mesh) << error;
    return mesh;
}

float Length(const std::vector<Vec3>& corners) {
    float sum = 0;
    for (size_t i = 1; i < corners.size(); ++i)
        sum += engine::Distance(corners[i - 1], corners[i]);
    return sum;
}

TEST(NavMesh, APathGoesAroundTheWallAndKeepsTheAgentsRadiusOffIt) {
    auto mesh = Build(SplitFloor());
    ASSERT_TRUE(mesh);
    std::vector<Vec3> corners;
    ASSERT_EQ(mesh->FindPath({-3, 0, 0}, {3, 0, 0}, corners), NavPathStatus::Complete);
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(corners.front().x, -3, 1e-3);
    EXPECT_NEAR(corners.back().x, 3, 1e-3);
    // Round an end of the wall (z = +-6) no closer than the radius, and no farther than needed.
    float around = 0;
    for (const Vec3& c : corners)
        around = std::max(around, std::abs(c.z));
    EXPECT_GE(around, 6 + 0.4f - 0.05f);
    EXPECT_LT(around, 6 + 0.4f + 0.4f);
    EXPECT_GT(Length(corners), 2 * std::hypot(3.0f, 6.4f) - 0.1f);

    engine::NavRayHit hit;
    EXPECT_TRUE(mesh->Raycast({-3, 0, 0}, {3, 0, 0}, hit));
    EXPECT_NEAR(hit.position.x, -0.25f - 0.4f, 0.25f);
    EXPECT_FALSE(mesh->Raycast({-3, 0, -8}, {3, 0, -8}, hit));
}

TEST(NavMesh, AnUnreachableDestinationIsReportedAndTheEmptyFloorRefused) {
    auto mesh = Build(SplitFloor());
    ASSERT_TRUE(mesh);
    std::vector<Vec3> corners;
    // Inside the closed room: the path ends outside its wall.
    EXPECT_EQ(mesh->FindPath({-5, 0, 5}, {6, 0, 6}, corners), NavPathStatus::Partial);
    ASSERT_FALSE(corners.empty());
    EXPECT_TRUE(std::abs(corners.back().x - 6) > 1.5f || std::abs(corners.back().z - 6) > 1.5f);
    // Far off the floor.
    EXPECT_EQ(mesh->FindPath({-5, 0, 5}, {60, 0, 60}, corners), NavPathStatus::Invalid);
    EXPECT_TRUE(corners.empty());
    Vec3 on;
    EXPECT_TRUE(mesh->SamplePosition({0, 0, 0}, 1, on));  // in the wall: the nearest floor is beside it
    EXPECT_NEAR(std::abs(on.x), 0.65f, 0.25f);
    EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, 0.2f, on));

    NavMeshSource empty;
    empty.floorMax = empty.floorMin;
    std::string error;
    EXPECT_EQ(NavMesh::Build(empty, {}, &error), nullptr);
    EXPECT_NE(error.find("floor"), std::string::npos) << error;
}

TEST(NavAgent, WalksAroundTheWallToItsGoalAndStopsThere) {
    auto mesh = Build(SplitFloor());
    ASSERT_TRUE(mesh);
    NavAgent agent(mesh, {-3, 0, 0});
    const Vec3 goal{3, 0, 0};
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(agent.PathPending());
    EXPECT_FALSE(agent.HasPath());
    agent.Update(kStep);
    EXPECT_FALSE(agent.PathPending());
    ASSERT_TRUE(agent.HasPath());
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    EXPECT_GT(agent.RemainingDistance(), 13);
    EXPECT_GT(std::abs(agent.SteeringTarget().z), 6);  // heading for an end of the wall first
    int steps = 1;
    while (agent.HasPath() && steps < 1000) {
        agent.SetDestination(goal);  // as a walker does every step
        agent.Update(kStep);
        if (std::abs(agent.Position().x) < 0.6f) {  // level with the wall: only past its end
            EXPECT_GT(std::abs(agent.Position().z), 6.2f) << "at step " << steps;
        }
        ++steps;
    }
    EXPECT_FALSE(agent.HasPath());
    EXPECT_LT(engine::Distance(agent.Position(), goal), 0.05f);
    // About the path's length at 3.5 m/s, plus speeding up and braking.
    EXPECT_GT(steps * kStep, 13.7f / 3.5f);
    EXPECT_LT(steps * kStep, 13.7f / 3.5f + 1.5f);
    for (int i = 0; i < 50; ++i)
        agent.Update(kStep);
    EXPECT_LT(engine::Distance(agent.Position(), goal), 0.05f);
    EXPECT_EQ(agent.Velocity().Length(), 0);
}

TEST(NavAgent, StopHaltsItOnItsPathAndResumeWalksOn) {
    auto mesh = Build(SplitFloor());
    ASSERT_TRUE(mesh);
    NavAgent agent(mesh, {-5, 0, -8});
    agent.SetDestination({5, 0, -8});
    for (int i = 0; i < 50; ++i)
        agent.Update(kStep);
    const float before = agent.Position().x;
    EXPECT_GT(before, -5 + 1);
    agent.Stop();
    for (int i = 0; i < 50; ++i)
        agent.Update(kStep);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_EQ(agent.Velocity().Length(), 0);
    const Vec3 halted = agent.Position();
    EXPECT_LT(halted.x - before, 3.5f * 3.5f / (2 * 8) + 0.05f);  // no more than its braking distance
    agent.Update(kStep);
    EXPECT_EQ(agent.Position(), halted);
    agent.Resume();
    for (int i = 0; i < 300 && agent.HasPath(); ++i)
        agent.Update(kStep);
    EXPECT_LT(engine::Distance(agent.Position(), {5, 0, -8}), 0.05f);
}

TEST(NavMesh, TheWalledLevelBuildsAndMostOfItsFloorConnects) {
    const leveltest::WalledLevel level = leveltest::MakeWalledLevel();
    auto mesh = Build(leveltest::NavSource(level));
    ASSERT_TRUE(mesh);
    EXPECT_GT(mesh->PolygonCount(), 100);
    std::vector<Vec3> corners;
    int complete = 0;
    for (size_t i = 0; i < level.movers.size(); ++i)
        complete += mesh->FindPath(level.movers[i], level.movers[(i + 5) % level.movers.size()], corners) ==
                    NavPathStatus::Complete;
    EXPECT_GE(complete, static_cast<int>(level.movers.size()) - 2);
}

}  // namespace
