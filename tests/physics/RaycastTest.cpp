// Ray casts: masks, vertical extents, the merge of static and moving colliders, and agreement with
// Box2D's own ray cast on the shared walled level.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "support/WalledLevel.h"

namespace {

using engine::BodyType;
using engine::ColliderDef;
using engine::ColliderId;
using engine::PhysicsWorld;
using engine::RayHit;
using engine::ShapeDef;
using engine::Vec3;

// Casts rays through small hand-built worlds and through a shared walled level, then checks which
// collider is reported and how far away it is. AddBox makes the layered targets: boxes 1 wide that
// rise from yMin to yMin + 2 * halfHeight, so a ray from x = 0 along +x meets one at x - 0.5. The
// last test fills a Box2D world from the same level data and compares distances ray by ray, then
// moves the movers and compares again.
ColliderId AddBox(PhysicsWorld& world, float x, float halfHeight, int layer, float yMin = 0) {
    ColliderDef def;
    def.position = {x, yMin, 0};
    def.shape = ShapeDef::Box({0, halfHeight, 0}, {0.5f, halfHeight, 2});
    def.layer = layer;
    return world.CreateCollider(def);
}

TEST(PhysicsRaycast, TheMaskAndTheVerticalExtentChooseWhichColliderIsHit) {
    PhysicsWorld world;
    ColliderId low = AddBox(world, 2, 0.25f, 3);        // a crate 0.5 high
    ColliderId wall = AddBox(world, 4, 1.25f, 5);       // a wall 2.5 high
    ColliderId beam = AddBox(world, 6, 0.2f, 5, 2.6f);  // a beam from 2.6 to 3 above the floor
    int tag = 42;
    ColliderDef user;
    user.position = {8, 0, 0};
    user.shape = ShapeDef::Box({0, 1, 0}, {0.5f, 1, 2});
    // Only the address matters: the hit must hand back the very pointer stored in the definition.
    user.userData = &tag;
    ColliderId tagged = world.CreateCollider(user);
    struct Case {
        const char* name;
        float height;
        uint32_t mask;
        // An empty handle stands for a ray that should hit nothing.
        ColliderId expected;
        float distance;
    };
    // The near faces lie at 1.5, 3.5, 5.5 and 7.5. A ray at 2.55 clears the wall, whose top is at
    // 2.5, stays under the beam at 2.6 and also passes over the tagged box, which is 2 high.
    for (const Case& c :
         {Case{"knee high, everything", 0.2f, engine::kAllLayers, low, 1.5f},
          Case{"knee high, walls only", 0.2f, engine::LayerBit(5), wall, 3.5f},
          Case{"eye height passes the crate", 1.0f, engine::kAllLayers, wall, 3.5f},
          Case{"over the wall, under the beam", 2.55f, engine::kAllLayers, {}, 0},
          Case{"over the wall, into the beam", 2.8f, engine::LayerBit(5), beam, 5.5f},
          Case{"no layer", 1.0f, 0, {}, 0}, Case{"layer 0 only", 1.0f, engine::LayerBit(0), tagged, 7.5f}}) {
        SCOPED_TRACE(c.name);
        RayHit hit;
        bool found = world.Raycast({0, c.height, 0}, {1, 0, 0}, 100, c.mask, hit);
        ASSERT_EQ(found, static_cast<bool>(c.expected));
        if (!found) continue;
        EXPECT_EQ(hit.collider, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-5);
        EXPECT_NEAR(hit.point.x, c.distance, 1e-5);
        EXPECT_FLOAT_EQ(hit.point.y, c.height);
        if (c.expected == tagged) {
            EXPECT_EQ(hit.userData, &tag);
        }
    }
    RayHit hit;
    // At height 1 the crate is passed over and the wall's face at 3.5 comes first, 0.1 beyond the
    // limit.
    EXPECT_FALSE(world.Raycast({0, 1, 0}, {1, 0, 0}, 3.4f, engine::kAllLayers, hit))
        << "stops at maxDistance";
    // The origin is the middle of the wall, which spans x 3.5 to 4.5: a collider that holds the
    // start of the ray does not count as a hit.
    EXPECT_FALSE(world.Raycast({4, 1, 0}, {1, 0, 0}, 1.4f, engine::LayerBit(5), hit)) << "starts inside";
    EXPECT_FALSE(world.Raycast({0, 1, 0}, {0, 0, 0}, 10, engine::kAllLayers, hit)) << "no direction";
}

TEST(PhysicsRaycast, MovingBodiesAndTheStaticGridMergeByDistanceAndRaycastAllOrdersThem) {
    PhysicsWorld world;
    AddBox(world, 6, 1.5f, 0);
    ColliderDef mover;
    mover.bodyType = BodyType::Dynamic;
    mover.position = {3, 0, 0};
    mover.shape = ShapeDef::Capsule({0, 1, 0}, 0.5f, 2);
    ColliderId body = world.CreateCollider(mover);
    RayHit hit;
    ASSERT_TRUE(world.Raycast({0, 1, 0}, {1, 0, 0}, 20, engine::kAllLayers, hit));
    EXPECT_EQ(hit.collider, body);
    // The body's near side is at 3 - 0.5 = 2.5, in front of the wall's face at 5.5.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5);

    // Moved behind the wall, and far outside the level, where no grid cell holds it.
    for (float x : {8.0f, 80.0f}) {
        // No Step comes between this and the cast, so a query has to see the new pose at once.
        world.SetPose(body, {x, 0, 0}, 0);
        ASSERT_TRUE(world.Raycast({0, 1, 0}, {1, 0, 0}, 100, engine::kAllLayers, hit));
        EXPECT_NEAR(hit.distance, 5.5f, 1e-5);
        std::vector<RayHit> all;
        // Both colliders are due, nearest first: the wall at 5.5, then the body at 7.5 or 79.5.
        world.RaycastAll({0, 1, 0}, {1, 0, 0}, 100, engine::kAllLayers, all);
        ASSERT_EQ(all.size(), 2u);
        EXPECT_NEAR(all[0].distance, 5.5f, 1e-5);
        EXPECT_EQ(all[1].collider, body);
        EXPECT_NEAR(all[1].distance, x - 0.5f, 1e-4);
    }
}

TEST(PhysicsRaycast, TriggersAreSeenOnlyWhenTheSettingsSaySo) {
    for (bool seen : {false, true}) {
        engine::PhysicsSettings settings;
        // The settings are handed over when the world is built, so each value gets a world of its
        // own.
        settings.queriesHitTriggers = seen;
        PhysicsWorld world(settings);
        ColliderDef zone;
        zone.isTrigger = true;
        zone.position = {3, 0, 0};
        zone.shape = ShapeDef::Sphere({0, 1, 0}, 1);
        world.CreateCollider(zone);
        RayHit hit;
        // The ray runs through the middle of the zone, so the setting alone decides between hit
        // and miss.
        EXPECT_EQ(world.Raycast({0, 1, 0}, {1, 0, 0}, 10, engine::kAllLayers, hit), seen);
    }
}

// The grid answers what Box2D answers on every ray of the shared level, before and after the movers
// are moved (which re-bins them).
TEST(PhysicsRaycast, GridDistancesEqualBox2DOnTheWalledLevelWithinOneCentimetre) {
    leveltest::WalledLevel level = leveltest::MakeWalledLevel();
    PhysicsWorld world;
    // The handles have to come in the order of level.movers: the loops below use one index for
    // both.
    std::vector<ColliderId> movers = leveltest::AddTo(level, world);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Built anew in each round from the current level, so it takes up the positions that the
        // other world receives through SetPose.
        b2World reference(b2Vec2(0, 0));
        leveltest::AddTo(level, reference);
        // The fans, and one ray from each mover straight at the next.
        std::vector<leveltest::Ray> rays = level.rays;
        for (size_t i = 0; i < movers.size(); ++i) {
            // The ray starts inside mover i, which must not be reported, and the remainder lets
            // the last mover aim at the first.
            Vec3 from = level.movers[i] + Vec3{0, 1, 0}, to = level.movers[(i + 1) % movers.size()];
            // The height difference is dropped to keep the ray level at 1 above the start.
            Vec3 d = Vec3{to.x - from.x, 0, to.z - from.z};
            rays.push_back({from, d.Normalized(), d.Length() + 1});
        }
        int hits = 0, moverHits = 0;
        for (const leveltest::Ray& ray : rays) {
            float expected = leveltest::Box2DDistance(reference, ray);
            RayHit hit;
            bool found = world.Raycast(ray.origin, ray.direction, ray.range, engine::kAllLayers, hit);
            // The reference gives a negative distance for a miss, so both sides must first agree
            // on whether there is a hit at all.
            ASSERT_EQ(found, expected >= 0) << "ray from " << ray.origin.x << ", " << ray.origin.z;
            if (!found) continue;
            EXPECT_NEAR(hit.distance, expected, 0.01f);
            ++hits;
            moverHits += std::find(movers.begin(), movers.end(), hit.collider) != movers.end();
        }
        // The sample means something: most rays hit, and some of them hit a mover.
        EXPECT_GT(hits, static_cast<int>(rays.size()) / 3);
        EXPECT_GT(moverHits, 0);
        for (size_t i = 0; i < movers.size(); ++i) {
            level.movers[i] = level.movers[(i + 1) % movers.size()] + Vec3{0.3f, 0, 0.3f};
            // The level and the world take the same new position; if only one did, the next round
            // would compare two different scenes.
            world.SetPose(movers[i], level.movers[i], 0);
        }
    }
}

}  // namespace
