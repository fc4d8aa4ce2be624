// The swept outline of a cone against the single ray it stands for: on awkward layouts a point of the
// cone is seen by the outline, and lies in the fan its mesh draws, exactly when a ray from the apex
// reaches it. Only points on a line that grazes a corner are left out (the ray is stopped there, and so
// is the outline's answer, but the mesh may draw either side), and the mesh's chords of the range's arc.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/components/BoxCollider.h"
#include "engine/physics/components/CapsuleCollider.h"
#include "game/gameplay/ConeOutline.h"
#include "game/gameplay/EnemyVision.h"
#include "game/gameplay/PhysicsLayers.h"
#include "game/gameplay/Vision.h"

namespace {

using engine::Vec3;

struct Block {
    float x, z;          ///< centre
    float halfX, halfZ;  ///< half size
    float yaw = 0;       ///< degrees
    bool round = false;  ///< a pillar of radius halfX instead of a box
};

struct Layout {
    std::string what;
    std::vector<Block> blocks;
    Vec3 apex;
    float facing;  ///< the cone's yaw, degrees
    float angle;
    float range;
};

constexpr float kConeHeight = 0.1f;

class Room {
public:
    explicit Room(const std::vector<Block>& blocks) {
        for (const Block& b : blocks) {
            engine::ColliderDef def;
            def.shape = b.round ? engine::ShapeDef::Capsule({0, 1, 0}, b.halfX, 2)
                                : engine::ShapeDef::Box({0, 1, 0}, {b.halfX, 1, b.halfZ});
            def.position = {b.x, 0, b.z};
            def.yaw = b.yaw;
            world.CreateCollider(def);
            // Box-local corners to the world as the physics turns its bodies (+z towards +x).
            const float c = std::cos(b.yaw * engine::kDeg2Rad), s = std::sin(b.yaw * engine::kDeg2Rad);
            for (float sx : {-b.halfX, b.halfX})
                for (float sz : {-b.halfZ, b.halfZ})
                    corners.push_back({b.x + sx * c + sz * s, 0, b.z - sx * s + sz * c});
        }
    }
    engine::PhysicsWorld world;
    std::vector<Vec3> corners;
};

struct Cone {
    game::ConePose pose;
    std::vector<float> angles;
    Vec3 Direction(float d) const {
        const Vec3 local = game::Vision::RayDirection(d);
        return pose.across * local.x + pose.ahead * local.z;
    }
};

Cone MakeCone(const Layout& layout) {
    const engine::Quat turn = engine::Quat::Euler({0, layout.facing, 0});
    Cone cone;
    cone.angles = game::Vision::RayAngles(layout.angle, 60);
    cone.pose = {{layout.apex.x, kConeHeight, layout.apex.z},
                 turn.Rotate({1, 0, 0}),
                 turn.Rotate({0, 0, 1}),
                 cone.angles.front(),
                 cone.angles.back(),
                 layout.range};
    return cone;
}

/// The point (cone-local x, z) lies in the fan of triangles (0, k, k + 1) of `vertices`.
bool FanHolds(std::span<const Vec3> vertices, float x, float z) {
    auto cross = [](float ax, float az, float bx, float bz) { return ax * bz - az * bx; };
    for (size_t k = 1; k + 1 < vertices.size(); ++k) {
        const Vec3 a = vertices[k], b = vertices[k + 1];
        const float turn = cross(a.x, a.z, b.x, b.z);
        if (std::abs(turn) < 1e-9f) continue;  // a triangle of no area, where the outline steps back
        const float sign = turn > 0 ? 1.0f : -1.0f;
        // A point on an edge ray is inside: within a rounding of the ray's float direction.
        const float hair = -1e-5f * std::hypot(x, z);
        if (sign * cross(a.x, a.z, x, z) >= hair * a.Length() &&
            sign * cross(x, z, b.x, b.z) >= hair * b.Length() &&
            sign * cross(b.x - a.x, b.z - a.z, x - a.x, z - a.z) >= 0)
            return true;
    }
    return false;
}

/// The number of sampled points where the outline or its mesh disagree with the ray, and the first few.
struct Disagreements {
    int outline = 0, mesh = 0, sampled = 0;
    std::string first;
};

Disagreements Compare(const Layout& layout, Room& room, const Cone& cone, const game::ConeOutline& outline) {
    Disagreements found;
    std::vector<float> angles;
    for (float d = cone.angles.front(); d < cone.angles.back(); d += 0.2f)
        angles.push_back(d);
    angles.push_back(cone.angles.back());  // exactly on both edges
    for (float d : angles) {
        const Vec3 along = cone.Direction(d);
        const bool grazing = std::any_of(room.corners.begin(), room.corners.end(), [&](Vec3 corner) {
            const Vec3 to{corner.x - layout.apex.x, 0, corner.z - layout.apex.z};
            const float length = to.Length();
            return length > 1e-6f && Dot(to, along) > 0 &&
                   std::abs(along.x * to.z - along.z * to.x) < 2e-3f * length;
        });
        if (grazing) continue;
        for (float r = 0.05f; r < layout.range; r += 0.07f) {
            const Vec3 point = cone.pose.apex + along * r;
            engine::RayHit hit;
            const bool hidden = room.world.Raycast(cone.pose.apex, along, r, engine::kAllLayers, hit);
            // A point on a wall's face is where the ray stops: either answer is the wall's.
            if (hidden && r - hit.distance < 1e-3f) continue;
            ++found.sampled;
            const std::optional<bool> seen = outline.Sees(point);
            const Vec3 local = game::Vision::RayDirection(d) * r;
            const bool drawn = FanHolds(outline.Vertices(), local.x, local.z);
            const bool onArc = r > layout.range - 0.02f;
            if (!seen || *seen == hidden) ++found.outline;
            if (!onArc && drawn == hidden) ++found.mesh;
            if ((!seen || *seen == hidden || (!onArc && drawn == hidden)) && found.first.size() < 300)
                found.first +=
                    " [d " + std::to_string(d) + " r " + std::to_string(r) + (hidden ? " hidden]" : " seen]");
        }
    }
    return found;
}

std::vector<Layout> AwkwardLayouts() {
    std::vector<Layout> layouts = {
        {"an empty room", {}, {0, 0, 0}, 0, 30, 10},
        {"a wall across the centre line at 1.2 m", {{0, 1.3f, 0.05f, 0.1f}}, {0, 0, 0}, 0, 30, 3},
        {"a corner exactly at the range", {{3.5f, 4.5f, 0.5f, 0.5f}}, {0, 0, 0}, 0, 90, 5},
        {"a crate just past the range", {{0, 5.6f, 0.5f, 0.5f}}, {0, 0, 0}, 0, 30, 5},
        {"collinear walls end to end",
         {{-1, 3.25f, 1, 0.25f}, {1, 3.25f, 1, 0.25f}, {2.5f, 3.25f, 0.5f, 0.25f}},
         {0.3f, 0, 0},
         0,
         90,
         6},
        {"walls crossing each other",
         {{0, 3.2f, 2, 0.2f}, {0, 3.5f, 0.2f, 1.5f}, {1.5f, 2.5f, 1.5f, 0.1f, 35}},
         {0.7f, 0, 0.5f},
         10,
         60,
         6},
        {"a turned crate", {{1, 3, 0.5f, 0.5f, 30}}, {0, 0, 0}, 0, 45, 6},
        {"looking along a wall's face", {{-0.05f, 3, 0.25f, 5}}, {0.5f, 0, 0}, 0, 60, 8},
        {"in a doorway between two walls",
         {{-2, 4, 1.5f, 0.25f}, {3, 4, 1.5f, 0.25f}, {0.5f, 7, 0.5f, 0.5f}},
         {0.5f, 0, 3},
         0,
         30,
         10},
        {"the apex inside a crate, which no ray sees",
         {{0, 0, 0.6f, 0.6f}, {0, 3, 2, 0.2f}},
         {0, 0, 0},
         0,
         30,
         6},
        {"a wide cone among crates",
         {{-3, 2, 0.5f, 0.5f}, {0, 3, 0.5f, 0.5f}, {3, 2, 0.5f, 0.5f}, {-1.5f, 5, 0.6f, 0.3f, 20}},
         {0, 0, 0},
         0,
         160,
         7},
        {"facing backwards into a corner of a room",
         {{0, -4, 4, 0.25f}, {-4, 0, 0.25f, 4}, {4, 0, 0.25f, 4}},
         {1, 0, -1},
         200,
         90,
         10},
    };
    // A seeded jumble of crates and walls, some turned, seen from its middle in four directions.
    std::vector<Block> jumble;
    uint32_t seed = 7;
    auto uniform = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    while (jumble.size() < 14) {
        const Block b{uniform(-6, 6), uniform(-6, 6), uniform(0.2f, 1.2f), uniform(0.2f, 1.2f),
                      jumble.size() % 3 == 0 ? uniform(0, 90) : 0};
        if (std::hypot(b.x, b.z) > 2.5f) jumble.push_back(b);
    }
    for (float facing : {0.0f, 70.0f, 160.0f, 250.0f})
        layouts.push_back({"a jumble, facing " + std::to_string(facing), jumble, {0, 0, 0}, facing, 60, 8});
    return layouts;
}

TEST(ConeOutline, SeesAndDrawsWhatTheSightRaySeesOnAwkwardLayouts) {
    for (const Layout& layout : AwkwardLayouts()) {
        Room room(layout.blocks);
        const Cone cone = MakeCone(layout);
        std::vector<engine::OutlineSegment> sides;
        ASSERT_TRUE(room.world.FacingSides(cone.pose.apex, layout.range, cone.Direction(cone.angles.front()),
                                           cone.Direction(cone.angles.back()), engine::kAllLayers, sides))
            << layout.what;
        game::ConeOutline outline;
        outline.Sweep(cone.pose, sides);
        const Disagreements found = Compare(layout, room, cone, outline);
        EXPECT_GT(found.sampled, 1000) << layout.what;
        EXPECT_EQ(found.outline, 0) << layout.what << found.first;
        EXPECT_EQ(found.mesh, 0) << layout.what << found.first;
        // Both edges exactly on the fan's first and last rays.
        const auto v = outline.Vertices();
        ASSERT_GE(v.size(), 3u) << layout.what;
        const Vec3 first = game::Vision::RayDirection(cone.angles.front());
        const Vec3 last = game::Vision::RayDirection(cone.angles.back());
        EXPECT_NEAR(v[1].x * first.z - v[1].z * first.x, 0, 1e-4f) << layout.what;
        EXPECT_NEAR(v.back().x * last.z - v.back().z * last.x, 0, 1e-4f) << layout.what;
    }
}

TEST(ConeOutline, AnEmptyRoomIsTheArcOfTheRangeInAFewChords) {
    Room room({});
    const Cone cone = MakeCone({"", {}, {0, 0, 0}, 0, 30, 10});
    game::ConeOutline outline;
    outline.Sweep(cone.pose, {});
    // The apex and 30 degrees in steps of 6: six points on the circle instead of 61.
    ASSERT_EQ(outline.Vertices().size(), 7u);
    for (size_t k = 1; k < 7; ++k)
        EXPECT_NEAR(outline.Vertices()[k].Length(), 10, 1e-4f);
}

TEST(ConeOutline, WhereOutlinesCannotStandForTheRaysTheQuerySaysSo) {
    std::vector<engine::OutlineSegment> sides;
    const Vec3 apex{0, kConeHeight, 0};
    // Asked for a sector of 120 degrees about +z.
    const Vec3 from = game::Vision::RayDirection(-60), to = game::Vision::RayDirection(60);
    auto query = [&](Room& room, Vec3 at, float radius, uint32_t mask = engine::kAllLayers) {
        return room.world.FacingSides(at, radius, from, to, mask, sides);
    };
    // A wall through the apex: rays into it stop at once, rays out of it do not.
    Room through({{0, 2, 0.25f, 2}});
    EXPECT_FALSE(query(through, {0.25f, kConeHeight, 0}, 5));
    Room pillar({{0, 3, 0.4f, 0.4f, 0, true}});
    EXPECT_FALSE(query(pillar, apex, 5)) << "a round pillar in reach";
    EXPECT_TRUE(query(pillar, apex, 2)) << "out of reach it does not matter";
    EXPECT_TRUE(sides.empty());
    // A box at rest shows the apex at most two sides; one behind the sector, or beyond the apex's height,
    // none.
    Room crates({{0, 3, 0.5f, 0.5f}, {3, 3, 0.5f, 0.5f}, {0, -3, 0.5f, 0.5f}});
    ASSERT_TRUE(query(crates, apex, 5));
    EXPECT_EQ(sides.size(), 3u) << "the crate ahead one side, the one beside two, the one behind none";
    EXPECT_TRUE(query(crates, {0, 2.5f, 0}, 5));
    EXPECT_TRUE(sides.empty()) << "above the crates";
    EXPECT_TRUE(query(crates, apex, 5, 0));
    EXPECT_TRUE(sides.empty()) << "on no layer of the mask";
}

class GuardSight : public gameplaytest::GameplayTest {};

TEST_F(GuardSight, TheGuardSeesWhatItsConeShows) {
    using engine::GameObject;
    // A guard at the origin facing +z by a corner of two walls and a crate, its cone 60 degrees, 6 m.
    const std::vector<Block> blocks = {{-1.5f, 2, 1, 0.2f}, {-0.7f, 3.2f, 0.2f, 1}, {1.4f, 3.5f, 0.4f, 0.4f}};
    std::vector<Vec3> corners = Room(blocks).corners;
    for (const Block& b : blocks) {
        GameObject* wall = GameObject::Create("wall");
        wall->layer = game::PhysicsLayers::Wall;
        wall->transform().SetPosition({b.x, 0, b.z});
        auto* box = wall->AddComponent<engine::BoxCollider>();
        box->SetSize({2 * b.halfX, 2, 2 * b.halfZ});
        box->SetCenter({0, 1, 0});
    }
    GameObject* guard = GameObject::Create("guard");
    auto* enemy = guard->AddComponent<game::Enemy>();
    enemy->eData.vision_angle = 60;
    enemy->eData.vision_range = 6;
    auto* los = guard->AddComponent<game::EnemyLOS>();
    los->enemy = enemy;
    los->vision_mask = game::PhysicsLayers::kSightMask;
    GameObject* node = GameObject::Create("Vision");
    node->transform().SetParent(&guard->transform(), false);
    node->transform().SetLocalPosition({0, kConeHeight, 0});
    node->AddComponent<engine::MeshFilter>();
    auto* cone = node->AddComponent<game::EnemyVision>();
    cone->obstacle_mask = game::PhysicsLayers::kConeObstacles;
    cone->target = los;
    los->vision = cone;
    GameObject* target = GameObject::Create("target");
    target->layer = game::PhysicsLayers::Player;
    target->transform().SetPosition({0, 0, -5});
    target->AddComponent<engine::CapsuleCollider>()->SetCenter({0, 1, 0});
    Frames(2);
    ASSERT_NE(cone->Outline(), nullptr);

    int compared = 0, wrong = 0;
    for (float d = -29.5f; d <= 29.5f; d += 0.37f) {
        const Vec3 along = game::Vision::RayDirection(d);
        const bool grazing = std::any_of(corners.begin(), corners.end(), [&](Vec3 c) {
            return Dot(c, along) > 0 && std::abs(along.x * c.z - along.z * c.x) < 2e-3f * c.Length();
        });
        for (float r = 1.1f; r < 5.95f && !grazing; r += 0.11f) {
            const Vec3 at = along * r;
            target->transform().SetPosition(at);
            ++compared;
            if (los->CanSeeObject(*target) != FanHolds(cone->mesh->vertices(), at.x, at.z)) ++wrong;
        }
    }
    EXPECT_GT(compared, 3000);
    EXPECT_EQ(wrong, 0) << "of " << compared;
}

}  // namespace
