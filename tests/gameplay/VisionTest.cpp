// The cone's fan of rays, its mesh, and the cut where a wall stands in the way: swept over the walls'
// corners, or ray by ray where a round obstacle is in reach.
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "engine/base/Log.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/physics/components/BoxCollider.h"
#include "engine/physics/components/SphereCollider.h"
#include "game/gameplay/PhysicsLayers.h"
#include "game/gameplay/Vision.h"
#include "support/LogCapture.h"

namespace {

using engine::Vec3;
using game::Vision;

struct FanCase {
    float angle;
    int precision;
    size_t rays;
    float first, last;
};

TEST(VisionFan, RayCountsAndEndsFollowTheHalfAngleRoundedToEvenAndTheClampedStep) {
    const FanCase cases[] = {
        {30, 60, 61, -15, 15},     // the defaults: 0.5 degrees apart
        {45, 60, 59, -22, 21.5f},  // 22.5 rounds to 22; steps of 0.75 stop short of +22
        {0, 60, 1, 0, 0},          // a single ray along the centre line
        {90, 4, 5, -45, 45},
    };
    for (const FanCase& c : cases) {
        const std::vector<float> angles = Vision::RayAngles(c.angle, c.precision);
        ASSERT_EQ(angles.size(), c.rays) << c.angle << "/" << c.precision;
        EXPECT_FLOAT_EQ(angles.front(), c.first);
        EXPECT_FLOAT_EQ(angles.back(), c.last);
    }
    // d = 0 is the local +z axis; negative angles lie towards local +x.
    EXPECT_NEAR(Vision::RayDirection(0).z, 1, 1e-6f);
    EXPECT_GT(Vision::RayDirection(-10).x, 0);
}

TEST(VisionFan, AnAngleThatWouldNeverEndTheFanIsReadAsASingleRayWithAWarning) {
    testsupport::LogCapture log;
    engine::Log::SetConsoleEnabled(false);
    for (float angle : {0.5f, 1.0f})
        EXPECT_EQ(Vision::RayAngles(angle, 60).size(), 1u) << angle;
    engine::Log::SetConsoleEnabled(true);
    const std::vector<std::string> warnings = log.Lines();
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("must be 0 or above 1"), std::string::npos) << warnings[0];
}

class VisionCone : public gameplaytest::GameplayTest {
protected:
    engine::GameObject* Obstacle(Vec3 at, Vec3 size) {
        engine::GameObject* wall = engine::GameObject::Create("wall");
        wall->layer = game::PhysicsLayers::Wall;
        wall->transform().SetPosition(at);
        auto* box = wall->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetCenter({0, 1, 0});
        return wall;
    }
    /// A cone of 30 degrees and 3 m at the origin facing +z, its rays 5 degrees apart.
    Vision* MakeCone() {
        engine::GameObject* node = engine::GameObject::Create("cone");
        node->transform().SetPosition({0, 0.1f, 0});
        node->AddComponent<engine::MeshFilter>();
        auto* cone = node->AddComponent<Vision>();
        cone->vision_angle = 30;
        cone->precision = 6;
        cone->vision_range = 3;
        cone->obstacle_mask = game::PhysicsLayers::kConeObstacles;
        return cone;
    }
    static void ExpectAFanFacingUp(const engine::Mesh& mesh) {
        // Triangles (0, k, k - 1) for k = 2 .. n, every normal up.
        const auto& t = mesh.triangles();
        ASSERT_EQ(t.size(), 3 * (mesh.vertices().size() - 2));
        EXPECT_EQ((std::vector<uint32_t>{t[0], t[1], t[2]}), (std::vector<uint32_t>{0, 2, 1}));
        EXPECT_EQ(t.back(), mesh.vertices().size() - 2);
        for (const Vec3& n : mesh.normals())
            EXPECT_EQ(n, Vec3::Up());
    }
};

TEST_F(VisionCone, AWallOnTheCentreLineCutsTheOutlineThereAndTheConeReachesItsRangeBesideIt) {
    Obstacle({0, 0, 1.3f}, {0.1f, 2, 0.2f});  // its near face at 1.2 m on the centre line, 0.1 m wide
    Vision* cone = MakeCone();
    Frames(2);

    const auto& v = cone->mesh->vertices();
    EXPECT_EQ(v[0], Vec3{});
    // The face's two corners, and the range beside them: no ray's spacing decides what is cut.
    auto has = [&v](Vec3 p) {
        return std::any_of(v.begin(), v.end(), [p](Vec3 q) { return (q - p).Length() < 1e-4f; });
    };
    EXPECT_TRUE(has({0.05f, 0, 1.2f}));
    EXPECT_TRUE(has({-0.05f, 0, 1.2f}));
    EXPECT_NEAR(v[1].Length(), 3, 1e-4f);
    EXPECT_NEAR(v.back().Length(), 3, 1e-4f);
    EXPECT_LT(v.size(), 1 + 7u + 6) << "the corners and a few points of the arc";
    ExpectAFanFacingUp(*cone->mesh);

    // Turned a quarter to the right the cone no longer meets the wall: all of it reaches the range.
    cone->transform().SetRotation(engine::Quat::Euler({0, 90, 0}));
    Frames(1);
    for (size_t k = 1; k < cone->mesh->vertices().size(); ++k)
        EXPECT_NEAR(cone->mesh->vertices()[k].Length(), 3, 1e-4f);
    ExpectAFanFacingUp(*cone->mesh);
}

TEST_F(VisionCone, ARoundObstacleInReachIsMetRayByRay) {
    engine::GameObject* pillar = engine::GameObject::Create("pillar");
    pillar->layer = game::PhysicsLayers::Wall;
    pillar->transform().SetPosition({0, 0, 1.3f});
    pillar->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
    Vision* cone = MakeCone();
    Frames(2);
    // One vertex a ray: the centre ray stops at the pillar, its neighbours pass beside it.
    const auto& v = cone->mesh->vertices();
    ASSERT_EQ(v.size(), 1 + 7u);
    const size_t centre = 1 + 3;
    EXPECT_NEAR(v[centre].Length(), 1.2f, 0.01f);
    EXPECT_NEAR(v[centre - 1].Length(), 3, 1e-4f);
    EXPECT_NEAR(v[centre + 1].Length(), 3, 1e-4f);
    ExpectAFanFacingUp(*cone->mesh);
    EXPECT_EQ(cone->Outline(), nullptr) << "the sight test asks its own ray";
}

}  // namespace
