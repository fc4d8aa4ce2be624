// The character controller's moves: sliding along walls, corners, bodies, and the floor.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::BodyType;
using engine::ColliderDef;
using engine::ColliderId;
using engine::PhysicsWorld;
using engine::ShapeDef;
using engine::Vec3;

// Moves a kinematic capsule through small worlds with MoveCharacter, then checks where it ends and
// which contact flags the last move returned. Expected positions come from the face of an obstacle
// less kRadius, since the capsule's centre stops one radius away. Step is called only in the test
// with other bodies; elsewhere GetPosition shows the result of a move without it.
constexpr float kRadius = 0.5f;

// The capsule's centre sits 1 above the position and its height is 2, so the position marks its
// feet.
ColliderId Character(PhysicsWorld& world, Vec3 at) {
    ColliderDef def;
    def.bodyType = BodyType::Kinematic;
    def.position = at;
    def.shape = ShapeDef::Capsule({0, 1, 0}, kRadius, 2);
    return world.CreateCollider(def);
}

// center.y is ignored: the box stands on y = 0 and rises to 2 * half.y. The yaw is in degrees.
void Wall(PhysicsWorld& world, Vec3 center, Vec3 half, float yaw = 0) {
    ColliderDef def;
    def.position = {center.x, 0, center.z};
    def.shape = ShapeDef::Box({0, half.y, 0}, half, yaw);
    world.CreateCollider(def);
}

TEST(PhysicsCharacterMove, SlidesAlongAWallItWalksIntoAtAnAngle) {
    PhysicsWorld world;
    Wall(world, {0, 0, 2}, {5, 1.5f, 0.25f});  // face at z = 1.75
    ColliderId c = Character(world, {0, 0, 0});
    engine::CharacterMove move;
    // 50 moves of 0.05 ask for 2.5 along both axes. The wall holds z at 1.75 - 0.5 = 1.25 about
    // halfway through, while x goes on to 2.5.
    for (int i = 0; i < 50; ++i)
        move = world.MoveCharacter(c, {0.05f, 0, 0.05f});
    Vec3 p = world.GetPosition(c);
    EXPECT_TRUE(move.hitSides);
    EXPECT_NEAR(p.z, 1.75f - kRadius, 0.02f);  // against the wall...
    EXPECT_NEAR(p.x, 2.5f, 0.05f);             // ...having kept all of its sideways motion
}

TEST(PhysicsCharacterMove, NeverPassesThroughCornersThinWallsOrTurnedCrates) {
    struct Case {
        const char* name;
        Vec3 start, step;
        int steps;
    };
    // An L of two walls meeting at (2, 2), a thin wall at x = 6 and a crate turned 45 degrees at (0, -4).
    for (const Case& c : {Case{"into the inner corner", {0, 0, 0}, {0.07f, 0, 0.07f}, 100},
                          Case{"one big step at the corner", {0, 0, 0}, {5, 0, 5}, 1},
                          Case{"through a thin wall in one step", {4.5f, 0, 5}, {4, 0, 0}, 1},
                          Case{"along the crate's diagonal", {-3, 0, -7}, {0.1f, 0, 0.1f}, 80}}) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        // The inner faces lie at z = 2 here and at x = 2 on the next wall, so the centre may reach
        // 1.5 on either axis.
        Wall(world, {0, 0, 2.25f}, {2.25f, 1.5f, 0.25f});
        Wall(world, {2.25f, 0, 0}, {0.25f, 1.5f, 2.5f});
        Wall(world, {6, 0, 5}, {0.02f, 1.5f, 3});
        Wall(world, {0, 0, -4}, {0.7f, 1, 0.7f}, 45);
        ColliderId ch = Character(world, c.start);
        for (int i = 0; i < c.steps; ++i)
            world.MoveCharacter(ch, c.step);
        Vec3 p = world.GetPosition(ch);
        // The start tells the cases apart: z = 0 for both corner cases, x = 4.5 for the thin wall,
        // and the crate is left.
        if (c.start.z == 0) {  // stays in the L's quarter, a radius off both walls
            EXPECT_LE(p.x, 2 - kRadius + 0.01f);
            EXPECT_LE(p.z, 2 - kRadius + 0.01f);
        } else if (c.start.x == 4.5f) {
            // The near face is at 5.98, so the centre stops at 5.48 although the single step asked
            // for 8.5.
            EXPECT_LE(p.x, 6 - 0.02f - kRadius + 0.01f);
        } else {  // ends on the near side of the crate, clear of it
            // Offsets from the crate's centre at (0, -4). The walker heads straight for it, square
            // to a turned face 0.7 away, so it can come no closer than 0.7 + 0.5 = 1.2.
            float dx = p.x, dz = p.z + 4;
            EXPECT_GE(std::sqrt(dx * dx + dz * dz), 0.7f + kRadius - 0.01f);
            // x + z grows along the walk and is -4 at the crate's centre, so a smaller sum means
            // it has not crossed over.
            EXPECT_LT(p.x + p.z, -4 + 0.1f);
        }
    }
}

TEST(PhysicsCharacterMove, BlockedByASolidBodyButNotByATriggerOrALayerItIgnores) {
    engine::PhysicsSettings settings;
    settings.collisions.Set(1, 2, false);
    PhysicsWorld world(settings);
    auto add = [&](float x, bool trigger, int layer) {
        ColliderDef def;
        def.bodyType = BodyType::Dynamic;
        def.position = {x, 0, 0};
        def.shape = ShapeDef::Capsule({0, 1, 0}, 0.5f, 2);
        def.isTrigger = trigger;
        def.layer = layer;
        world.CreateCollider(def);
    };
    add(2, true, 0);   // a pickup
    add(4, false, 2);  // a body on a layer the character's ignores
    add(6, false, 0);  // an enemy
    ColliderDef def;
    def.bodyType = BodyType::Kinematic;
    def.layer = 1;
    def.shape = ShapeDef::Capsule({0, 1, 0}, kRadius, 2);
    ColliderId ch = world.CreateCollider(def);
    // 100 moves of 0.1 ask for x = 10. The enemy at 6 stops the character at 6 - 0.5 - 0.5 = 5.
    for (int i = 0; i < 100; ++i) {
        world.MoveCharacter(ch, {0.1f, 0, 0});
        world.Step(0.02f);
    }
    EXPECT_NEAR(world.GetPosition(ch).x, 5, 0.02f);
}

TEST(PhysicsCharacterMove, GravityBringsItToTheFloorWhereItIsGroundedUntilItMovesUp) {
    PhysicsWorld world;
    ColliderId c = Character(world, {0, 1, 0});
    float vy = 0;
    int steps = 0;
    engine::CharacterMove move;
    do {
        // The velocity grows before it is used, so n steps fall 0.004 * n * (n + 1): 0.96 m after
        // 15 and 1.09 m after 16, which lands within the limit of 20.
        vy -= 20 * 0.02f;
        move = world.MoveCharacter(c, {0, vy * 0.02f, 0});
        ++steps;
    } while (!move.grounded && steps < 100);
    EXPECT_TRUE(move.grounded);
    EXPECT_FLOAT_EQ(world.GetPosition(c).y, 0);
    EXPECT_LT(steps, 20);  // about 0.32 s of falling from 1 m
    EXPECT_TRUE(world.MoveCharacter(c, {0.1f, -0.01f, 0}).grounded);
    EXPECT_FALSE(world.MoveCharacter(c, {0, 0.5f, 0}).grounded);
    EXPECT_FLOAT_EQ(world.GetPosition(c).y, 0.5f);
}

}  // namespace
