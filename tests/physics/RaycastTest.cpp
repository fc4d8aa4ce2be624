// Ray casts: masks, vertical extents, the merge of static and moving colliders, agreement with Box2D's
// own ray cast on the shared walled level, and fans of rays agreeing with a ray cast per ray.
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

// Checks ray queries in layers, each resting on the one before. Boxes with known faces first pin
// down distances, masks and misses: AddBox stands a box on yMin with its near face 0.5 before x,
// so a ray from x = 0 should report x - 0.5. The same single casts are then compared with Box2D on
// a larger level. Finally ExpectFanMatchesRays takes the single cast as its reference for fans
// built by Fan. Where movers change place, the queries are repeated, so a stale position in the
// world would show.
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
    // Its address travels through the collider as userData and is compared on the hit, so it must
    // stay alive while the casts run.
    int tag = 42;
    ColliderDef user;
    user.position = {8, 0, 0};
    user.shape = ShapeDef::Box({0, 1, 0}, {0.5f, 1, 2});
    user.userData = &tag;
    // Keeps the default layer, which the layer 0 case below expects to be 0.
    ColliderId tagged = world.CreateCollider(user);
    struct Case {
        const char* name;
        float height;
        uint32_t mask;
        ColliderId expected;
        float distance;
    };
    // The heights pick the gaps: 0.2 meets the crate, 1.0 passes its top at 0.5, 2.55 slips
    // between the wall's top at 2.5 and the beam's underside at 2.6, and 2.8 meets the beam. The
    // tagged box ends at 2, so the 2.55 ray misses it as well.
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
        // A default ColliderId converts to false, so an expected {} means that the cast must
        // report no hit.
        ASSERT_EQ(found, static_cast<bool>(c.expected));
        if (!found) continue;
        EXPECT_EQ(hit.collider, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-5);
        // The ray starts at x = 0 and runs along +x, so the hit point's x equals the distance.
        EXPECT_NEAR(hit.point.x, c.distance, 1e-5);
        EXPECT_FLOAT_EQ(hit.point.y, c.height);
        if (c.expected == tagged) {
            EXPECT_EQ(hit.userData, &tag);
        }
    }
    RayHit hit;
    // At height 1 the first face is the wall's, at 3.5, just beyond the 3.4 allowed.
    EXPECT_FALSE(world.Raycast({0, 1, 0}, {1, 0, 0}, 3.4f, engine::kAllLayers, hit))
        << "stops at maxDistance";
    // x = 4 is the middle of the wall, which spans 3.5 to 4.5. A collider that contains the origin
    // is not hit, and the beam on the same layer is too high to answer instead.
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
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5);

    // Moved behind the wall, and far outside the level, where no grid cell holds it.
    for (float x : {8.0f, 80.0f}) {
        // The ray's length of 100 still reaches the body at 80. The wall's face at 5.5 must stay
        // the nearest hit in both places.
        world.SetPose(body, {x, 0, 0}, 0);
        ASSERT_TRUE(world.Raycast({0, 1, 0}, {1, 0, 0}, 100, engine::kAllLayers, hit));
        EXPECT_NEAR(hit.distance, 5.5f, 1e-5);
        std::vector<RayHit> all;
        world.RaycastAll({0, 1, 0}, {1, 0, 0}, 100, engine::kAllLayers, all);
        ASSERT_EQ(all.size(), 2u);
        EXPECT_NEAR(all[0].distance, 5.5f, 1e-5);
        EXPECT_EQ(all[1].collider, body);
        // The capsule's radius is 0.5, so its near side is at 7.5 or 79.5. The tolerance is wider
        // than above because floats are coarser at larger values.
        EXPECT_NEAR(all[1].distance, x - 0.5f, 1e-4);
    }
}

TEST(PhysicsRaycast, TriggersAreSeenOnlyWhenTheSettingsSaySo) {
    for (bool seen : {false, true}) {
        engine::PhysicsSettings settings;
        settings.queriesHitTriggers = seen;
        PhysicsWorld world(settings);
        ColliderDef zone;
        zone.isTrigger = true;
        zone.position = {3, 0, 0};
        zone.shape = ShapeDef::Sphere({0, 1, 0}, 1);
        world.CreateCollider(zone);
        RayHit hit;
        // The ray passes through the sphere's centre and nothing else is in the world, so the
        // result depends on the setting alone.
        EXPECT_EQ(world.Raycast({0, 1, 0}, {1, 0, 0}, 10, engine::kAllLayers, hit), seen);
    }
}

// The grid answers what Box2D answers on every ray of the shared level, before and after the movers
// are moved (which re-bins them).
TEST(PhysicsRaycast, GridDistancesEqualBox2DOnTheWalledLevelWithinOneCentimetre) {
    leveltest::WalledLevel level = leveltest::MakeWalledLevel();
    PhysicsWorld world;
    std::vector<ColliderId> movers = leveltest::AddTo(level, world);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Built anew from the level each round, while the tested world lives on and only has its
        // movers repositioned. The second round thus compares an updated world with a fresh one.
        b2World reference(b2Vec2(0, 0));
        leveltest::AddTo(level, reference);
        // The fans, and one ray from each mover straight at the next.
        std::vector<leveltest::Ray> rays = level.rays;
        for (size_t i = 0; i < movers.size(); ++i) {
            // Wraps round, so the last mover aims at the first. Each ray starts inside its own
            // mover, which must not count as a hit.
            Vec3 from = level.movers[i] + Vec3{0, 1, 0}, to = level.movers[(i + 1) % movers.size()];
            Vec3 d = Vec3{to.x - from.x, 0, to.z - from.z};
            // One unit beyond the next mover's position, so the ray reaches that mover unless
            // something stands in between.
            rays.push_back({from, d.Normalized(), d.Length() + 1});
        }
        int hits = 0, moverHits = 0;
        for (const leveltest::Ray& ray : rays) {
            // A negative distance means that the reference found nothing.
            float expected = leveltest::Box2DDistance(reference, ray);
            RayHit hit;
            bool found = world.Raycast(ray.origin, ray.direction, ray.range, engine::kAllLayers, hit);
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
            // The level and the world receive the same pose, so the reference built from the level
            // next round matches.
            world.SetPose(movers[i], level.movers[i], 0);
        }
    }
}

// What a fan gives for each ray is exactly what a ray cast of its own gives (the distance, or the
// range where nothing is hit), whatever stands where.
void ExpectFanMatchesRays(PhysicsWorld& world, Vec3 origin, const std::vector<Vec3>& directions, float range,
                          uint32_t mask = engine::kAllLayers) {
    // No distance or range is negative, so an entry that RaycastFan failed to write keeps its -1
    // and fails the comparison.
    std::vector<float> fan(directions.size(), -1);
    world.RaycastFan(origin, directions, range, mask, fan);
    for (size_t k = 0; k < directions.size(); ++k) {
        RayHit hit;
        const float expected = world.Raycast(origin, directions[k], range, mask, hit) ? hit.distance : range;
        // Compared for exact equality, not within a tolerance: a fan may not differ from single
        // casts even by rounding.
        ASSERT_EQ(fan[k], expected) << "ray " << k << " of " << directions.size() << " from " << origin.x
                                    << ", " << origin.z << " along " << directions[k].x << ", " << directions[k].z;
    }
}

// Spreads the rays evenly over span degrees centred on facing, both edges included. Angles are
// measured from +z towards +x, so 0 looks along z and 90 along x. A negative span yields the same
// directions in reverse order.
std::vector<Vec3> Fan(float facing, float span, int rays) {
    std::vector<Vec3> directions;
    for (int k = 0; k < rays; ++k) {
        // With facing 30, span 80 and 5 rays the angles are -10, 10, 30, 50 and 70. For a single
        // ray, adding span / 2 cancels the subtraction, leaving facing itself and avoiding a
        // division by zero.
        const float a = (facing - span / 2 + (rays > 1 ? span * k / (rays - 1) : span / 2)) * engine::kDeg2Rad;
        directions.push_back({std::sin(a), 0, std::cos(a)});
    }
    return directions;
}

TEST(PhysicsRaycast, AFanOfRaysFindsWhatARayCastPerRayFinds) {
    leveltest::WalledLevel level = leveltest::MakeWalledLevel();
    PhysicsWorld world;
    std::vector<ColliderId> movers = leveltest::AddTo(level, world);
    // The shared level's fans, before and after the movers move.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Relies on the level's rays coming in runs of 61 from one origin: only the first origin
        // of a run is used, and a shorter last run would be indexed past its end.
        for (size_t first = 0; first < level.rays.size(); first += 61) {
            std::vector<Vec3> directions;
            for (size_t k = first; k < first + 61; ++k)
                directions.push_back(level.rays[k].direction);
            ExpectFanMatchesRays(world, level.rays[first].origin, directions, 10);
        }
        for (size_t i = 0; i < movers.size(); ++i)
            world.SetPose(movers[i], level.movers[(i + 1) % movers.size()] + Vec3{0.3f, 0, 0.3f}, 0);
    }

    // Around one spot: a wall it stands against, one beside it reaching behind, one behind, a turned
    // crate, a round body, a trigger, a beam overhead, and a box the rays start inside.
    PhysicsWorld near;
    // The base height comes from yMin; at.y is ignored.
    auto box = [&near](Vec3 at, Vec3 half, float yaw = 0, float yMin = 0, bool trigger = false, int layer = 0) {
        ColliderDef def;
        def.position = {at.x, yMin, at.z};
        def.shape = ShapeDef::Box({0, half.y, 0}, half, yaw);
        def.isTrigger = trigger;
        def.layer = layer;
        near.CreateCollider(def);
    };
    box({0, 0, 2.5f}, {3, 1.5f, 0.2f});
    box({-1.2f, 0, 0}, {0.2f, 1.5f, 4});
    box({0, 0, -2}, {2, 1.5f, 0.2f});
    box({2, 0, 1}, {0.4f, 0.4f, 0.4f}, 30, 0, false, 3);
    // Spans y 2.5 to 2.9, so rays at height 1 pass beneath it and only the case starting at 2.7
    // can meet it.
    box({0.6f, 0, 1.4f}, {0.1f, 0.2f, 0.1f}, 0, 2.5f);
    box({-0.5f, 0, 1.5f}, {0.3f, 1, 0.3f}, 0, 0, true);
    // Covers 4.4 to 5.6 in both x and z, which puts the origin {5, 1, 5} at its middle.
    box({5, 0, 5}, {0.6f, 1.5f, 0.6f});
    ColliderDef round;
    round.bodyType = BodyType::Dynamic;
    round.position = {1, 0, 1.8f};
    round.shape = ShapeDef::Capsule({0, 1, 0}, 0.3f, 2);
    near.CreateCollider(round);
    struct Case {
        const char* name;
        Vec3 origin;
        float facing, span;
        int rays;
        uint32_t mask = engine::kAllLayers;
    };
    // No distances are written down, since each case is judged by single casts. The spans include
    // zero, a negative one, one beyond 180 and a full turn, whose first and last rays point the
    // same way.
    for (const Case& c : {Case{"a cone, walls ahead and beside", {0, 1, 0}, 0, 60, 61},
                          Case{"turned the other way round", {0, 1, 0}, 0, -60, 61},
                          Case{"sideways along the wall beside", {0, 1, 0}, 270, 90, 91},
                          Case{"wider than a half turn", {0, 1, 0}, 45, 240, 121},
                          Case{"a whole turn", {0, 1, 0}, 0, 360, 73},
                          Case{"one ray", {0, 1, 0}, 20, 0, 1},
                          Case{"from inside a box", {5, 1, 5}, 180, 60, 61},
                          Case{"up at the beam", {0, 2.7f, 0}, 10, 40, 41},
                          Case{"one layer only", {0, 1, 0}, 60, 60, 61, engine::LayerBit(3)},
                          Case{"the gaps between sparse rays", {0, 1, 0}, 30, 80, 5}}) {
        SCOPED_TRACE(c.name);
        ExpectFanMatchesRays(near, c.origin, Fan(c.facing, c.span, c.rays), 8, c.mask);
    }
    std::vector<float> none(3, -1);
    near.RaycastFan({0, 1, 0}, Fan(0, 20, 3), 0, engine::kAllLayers, none);
    // With range 0 a miss is reported as 0, so the -1 prefill must have been overwritten in every
    // entry.
    EXPECT_EQ(none, std::vector<float>(3, 0.0f)) << "no reach: every ray ends at once";
}

}  // namespace
