// The physics backend on its own: handles, trigger events, velocity changes and moves.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::BodyType;
using engine::ColliderDef;
using engine::ColliderId;
using engine::PhysicsWorld;
using engine::ShapeDef;
using engine::TriggerEvent;
using engine::TriggerPhase;
using engine::Vec3;

// Exercises a PhysicsWorld directly: colliders are described by a ColliderDef, created, moved,
// stepped, and then judged by the trigger events and poses that come back. Sphere and Box build
// the descriptions, and EventLog advances the world and gathers its events in order. Moves and
// velocity changes are requested before a step, so their contacts are read only after stepping.
// Every test builds its own world, which keeps handles and events from leaking between cases. All
// steps last kStep, so a speed of 40 covers 0.8 per step, and the positions worked out in the
// tests depend on that.
constexpr float kStep = 0.02f;

// The shape's centre sits 1 above the position, so a radius of 1 spans y 0 to 2 when at.y is 0.
// Colliders made at the same height therefore meet at the sum of their radii in the ground plane.
ColliderDef Sphere(BodyType type, Vec3 at, float radius, bool trigger = false, int layer = 0) {
    ColliderDef def;
    def.bodyType = type;
    def.position = at;
    def.shape = ShapeDef::Sphere({0, 1, 0}, radius);
    def.isTrigger = trigger;
    def.layer = layer;
    return def;
}

// Drops at.y and lifts the centre by half.y, so the box always stands on y = 0: a half height of
// 1.5 spans 0 to 3. The body type stays at the ColliderDef default.
ColliderDef Box(Vec3 at, Vec3 half, float yaw = 0) {
    ColliderDef def;
    def.position = {at.x, 0, at.z};
    def.shape = ShapeDef::Box({0, half.y, 0}, half, yaw);
    return def;
}

// Steps the world and records every trigger event as (phase, trigger, other).
struct EventLog {
    struct Entry {
        TriggerPhase phase;
        ColliderId a, b;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> entries;
    // Reused by every Drain and not cleared here. The log relies on TakeTriggerEvents replacing
    // the contents, since leftovers would be recorded twice.
    std::vector<TriggerEvent> buffer;
    void Drain(PhysicsWorld& world) {
        world.TakeTriggerEvents(buffer);
        for (const TriggerEvent& e : buffer)
            entries.push_back({e.phase, e.a, e.b});
    }
    void Step(PhysicsWorld& world, int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            world.Step(kStep);
            // Draining after each step, not after the whole run, keeps the entries in step order.
            Drain(world);
        }
    }
    // Each comparison adds 0 or 1, so the result is the number of logged entries with that phase.
    int Count(TriggerPhase phase) const {
        int n = 0;
        for (const Entry& e : entries)
            n += e.phase == phase;
        return n;
    }
};

TEST(PhysicsWorld, AHandleGoesStaleWithItsColliderAndItsSlotGetsANewGeneration) {
    PhysicsWorld world;
    ColliderId first = world.CreateCollider(Box({0, 0, 0}, {1, 1, 1}));
    world.DestroyCollider(first);
    ColliderId second = world.CreateCollider(Box({5, 0, 0}, {1, 1, 1}));
    EXPECT_FALSE(world.IsValid(first));
    EXPECT_TRUE(world.IsValid(second));
    // The same slot index with only one valid handle shows that the index alone does not identify
    // a collider.
    EXPECT_EQ(first.index, second.index);
    // A stale handle reaches nothing, even through the reused slot.
    world.SetPose(first, {9, 0, 9}, 0);
    // The stale SetPose asked for x = 9. Had it gone by the index, the second box would have left
    // 5.
    EXPECT_EQ(world.GetPosition(second).x, 5);
    // A default-constructed handle stands for no collider, even while slot users exist.
    EXPECT_FALSE(world.IsValid(ColliderId{}));
}

TEST(PhysicsWorld, ATriggerReportsEnterAndLeaveOncePerPairWhileABodyPassesThrough) {
    PhysicsWorld world;
    ColliderId zone = world.CreateCollider(Sphere(BodyType::Static, {0, 0, 0}, 1, true));
    // Kinematic meets static trigger: Box2D alone would find no contact between these two.
    ColliderId walker = world.CreateCollider(Sphere(BodyType::Kinematic, {-3, 0, 0}, 0.3f));
    EventLog log;
    for (int i = 1; i <= 60; ++i) {
        // The walker covers 0.1 per step from -3 to 3. The radii add up to 1.3, so it overlaps the
        // zone from about x = -1.3 to 1.3, roughly steps 17 to 43, and then has room to leave.
        world.MovePosition(walker, {-3 + 0.1f * i, 0, 0});
        log.Step(world);
    }
    // ASSERT rather than EXPECT, because the next lines index the first two entries.
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[0], (EventLog::Entry{TriggerPhase::Enter, zone, walker}));
    EXPECT_EQ(log.entries[1], (EventLog::Entry{TriggerPhase::Exit, zone, walker}));
    EXPECT_NEAR(world.GetPosition(walker).x, 3, 1e-4);
}

// A trigger that stays put (a pickup) rests in Box2D between the moves made to it and past it: every way
// a body reaches it, or it reaches a body, still begins and ends the contact.
TEST(PhysicsWorld, AStaticTriggerMeetsABodyHoweverOneReachesTheOther) {
    struct Case {
        const char* name;
        BodyType body;
        // Plain function pointers, so the lambdas below capture nothing and get the world and both
        // handles as arguments.
        void (*in)(PhysicsWorld&, ColliderId zone, ColliderId body);
        void (*out)(PhysicsWorld&, ColliderId zone, ColliderId body);
    };
    const Case cases[] = {
        {"a character walks in and out", BodyType::Kinematic,
         [](PhysicsWorld& w, ColliderId, ColliderId b) {
             // The vector is a displacement: the body starts at -3, so this brings it to the
             // zone's centre, and the same call in the out step takes it on to 3, beyond the
             // contact distance of 1.3.
             w.MoveCharacter(b, {3, 0, 0});
         },
         [](PhysicsWorld& w, ColliderId, ColliderId b) {
             w.MoveCharacter(b, {3, 0, 0});
         }},
        {"the trigger is set down on a resting body and taken away", BodyType::Dynamic,
         [](PhysicsWorld& w, ColliderId z, ColliderId) {
             // Puts the zone exactly on the body. Setting it back to 0 leaves 3 between the
             // centres, more than 1.3.
             w.SetPose(z, {-3, 0, 0}, 0);
         },
         [](PhysicsWorld& w, ColliderId z, ColliderId) {
             w.SetPose(z, {0, 0, 0}, 0);
         }},
        {"the trigger grows over a kinematic body and shrinks", BodyType::Kinematic,
         [](PhysicsWorld& w, ColliderId z, ColliderId) {
             // The reach becomes 3.5 + 0.3 = 3.8, more than the 3 between the centres. Back at
             // radius 1 it is 1.3 and the body is outside again, though neither collider has
             // moved.
             w.SetShape(z, ShapeDef::Sphere({0, 1, 0}, 3.5f));
         },
         [](PhysicsWorld& w, ColliderId z, ColliderId) {
             w.SetShape(z, ShapeDef::Sphere({0, 1, 0}, 1));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        ColliderId zone = world.CreateCollider(Sphere(BodyType::Static, {0, 0, 0}, 1, true));
        ColliderId body = world.CreateCollider(Sphere(c.body, {-3, 0, 0}, 0.3f));
        EventLog log;
        // 30 steps are 0.6 s, longer than the half second of stillness after which stock Box2D may
        // put a body to sleep.
        log.Step(world, 30);  // a while at rest first
        ASSERT_TRUE(log.entries.empty());
        c.in(world, zone, body);
        log.Step(world, 2);
        c.out(world, zone, body);
        log.Step(world, 2);
        std::vector<EventLog::Entry> expected = {{TriggerPhase::Enter, zone, body},
                                                 {TriggerPhase::Exit, zone, body}};
        EXPECT_EQ(log.entries, expected);
    }
}

TEST(PhysicsWorld, RemovingOrDisablingEitherSideEndsTheContactOnce) {
    for (int removeTrigger = 0; removeTrigger < 2; ++removeTrigger)
        for (int disable = 0; disable < 2; ++disable) {
            SCOPED_TRACE(testing::Message() << "trigger side " << removeTrigger << ", disable " << disable);
            PhysicsWorld world;
            ColliderId zone = world.CreateCollider(Sphere(BodyType::Kinematic, {0, 0, 0}, 1, true));
            ColliderId body = world.CreateCollider(Sphere(BodyType::Dynamic, {0.5f, 0, 0}, 0.3f));
            EventLog log;
            log.Step(world);
            ASSERT_EQ(log.Count(TriggerPhase::Enter), 1);
            // Together the two loops cover four cases: either side of the contact, destroyed or
            // merely disabled.
            ColliderId gone = removeTrigger ? zone : body;
            if (disable)
                world.SetEnabled(gone, false);
            else
                world.DestroyCollider(gone);
            // Drained before stepping, so an Exit already queued by the removal is logged too. The
            // three further steps would reveal a second Exit or a late Enter.
            log.Drain(world);
            log.Step(world, 3);
            EXPECT_EQ(log.Count(TriggerPhase::Exit), 1);
            EXPECT_EQ(log.Count(TriggerPhase::Enter), 1);
            // Only a disabled collider can come back, because destroying one makes its handle
            // stale.
            if (disable) {  // enabled again while still overlapping: a new contact
                world.SetEnabled(gone, true);
                log.Step(world);
                EXPECT_EQ(log.Count(TriggerPhase::Enter), 2);
            }
        }
}

TEST(PhysicsWorld, ATriggerThatGrowsKeepsItsContactsAndMeetsWhatItNowReaches) {
    PhysicsWorld world;
    ColliderId range = world.CreateCollider(Sphere(BodyType::Kinematic, {0, 0, 0}, 1, true));
    ColliderId nearBody = world.CreateCollider(Sphere(BodyType::Dynamic, {0.5f, 0, 0}, 0.3f));
    // The near edge of this body is at 2.2, out of reach of radius 1 but within the later 2.5.
    ColliderId farBody = world.CreateCollider(Sphere(BodyType::Dynamic, {2.5f, 0, 0}, 0.3f));
    EventLog log;
    log.Step(world);
    world.SetShape(range, ShapeDef::Sphere({0, 1, 0}, 2.5f));  // a weapon with a longer reach
    log.Step(world, 2);
    std::vector<EventLog::Entry> expected = {{TriggerPhase::Enter, range, nearBody},
                                             {TriggerPhase::Enter, range, farBody}};
    // Comparing the whole log also rules out an Exit and second Enter for nearBody, which would
    // show if the new shape restarted existing contacts.
    EXPECT_EQ(log.entries, expected);
}

TEST(PhysicsWorld, LayersHeightsAndGroupsDecideWhetherATriggerSeesABody) {
    struct Case {
        const char* name;
        float bodyHeight;  // y of the body standing in the trigger
        bool layersCollide;
        uint32_t group;  // of the body; the trigger's is 1
        bool entered;
    };
    for (const Case& c :
         {Case{"same height", 0, true, 0, true}, Case{"layers apart", 0, false, 0, false},
          Case{"above the trigger", 2.5f, true, 0, false}, Case{"parts of one body", 0, true, 1, false}}) {
        SCOPED_TRACE(c.name);
        engine::PhysicsSettings settings;
        // Set before the world is built, because the settings are handed over in its constructor.
        // Layers 3 and 4 are those of the trigger and the body below.
        settings.collisions.Set(3, 4, c.layersCollide);
        PhysicsWorld world(settings);
        ColliderDef trigger = Sphere(BodyType::Static, {0, 0, 0}, 1, true, 3);  // spans y 0..2
        trigger.group = 1;
        world.CreateCollider(trigger);
        // Only 0.2 apart in the plane, so height, layers or group must be what prevents a contact.
        // At height 2.5 the sphere spans y 3.2 to 3.8, above the trigger's 0 to 2.
        ColliderDef body = Sphere(BodyType::Dynamic, {0.2f, c.bodyHeight, 0}, 0.3f, false, 4);
        body.group = c.group;
        world.CreateCollider(body);
        EventLog log;
        log.Step(world, 2);
        EXPECT_EQ(log.Count(TriggerPhase::Enter), c.entered ? 1 : 0);
    }
}

TEST(PhysicsWorld, AVelocityChangeBulletTouchesAWallFliesOnAndEntersTheTargetOnce) {
    PhysicsWorld world;
    // A wall on the way: the bullet touches it and flies on.
    ColliderId wall = world.CreateCollider(Box({2, 0, 0}, {0.5f, 1.5f, 3}));
    ColliderId target = world.CreateCollider(Sphere(BodyType::Kinematic, {8, 0, 0}, 0.4f));
    ColliderId bullet = world.CreateCollider(Sphere(BodyType::Dynamic, {0, 0, 0}, 0.1f, true));
    world.AddVelocityChange(bullet, {40, 0, 0});
    world.AddVelocityChange(target, {40, 0, 0});  // a kinematic body ignores velocity changes
    EventLog log;
    // At 0.8 per step the bullet is inside the wall's contact range of 1.4 to 2.6 at 1.6 and 2.4,
    // and inside the target's range of 7.5 to 8.5 at 8.0. Twenty steps carry it to 16, past both.
    log.Step(world, 20);
    std::vector<EventLog::Entry> expected = {{TriggerPhase::Enter, bullet, wall},
                                             {TriggerPhase::Exit, bullet, wall},
                                             {TriggerPhase::Enter, bullet, target},
                                             {TriggerPhase::Exit, bullet, target}};
    EXPECT_EQ(log.entries, expected);
    EXPECT_NEAR(world.GetPosition(bullet).x, 40 * 20 * kStep, 1e-3);
    // The full speed remains, so touching the wall took nothing from it.
    EXPECT_EQ(world.GetVelocity(bullet).x, 40);
    EXPECT_EQ(world.GetPosition(target).x, 8);
}

TEST(PhysicsWorld, AFastBulletCannotSkipThroughAThinTargetBetweenTwoSteps) {
    // Both speeds are chosen to miss: contact lasts from 4.85 to 5.35, while the bullet stops at
    // 4.8 and 5.6 at speed 40, or 4.8 and 6.0 at 60. Testing overlap only at the end of each step
    // would report nothing.
    for (float speed : {40.0f, 60.0f}) {
        SCOPED_TRACE(speed);
        PhysicsWorld world;
        // 0.5 m of overlap along the line of fire; a step at these speeds covers 0.8 to 1.2 m.
        ColliderId target = world.CreateCollider(Sphere(BodyType::Kinematic, {5.1f, 0, 0}, 0.2f));
        ColliderId bullet = world.CreateCollider(Sphere(BodyType::Dynamic, {0, 0, 0}, 0.05f, true));
        world.AddVelocityChange(bullet, {speed, 0, 0});
        EventLog log;
        log.Step(world, 15);
        std::vector<EventLog::Entry> expected = {{TriggerPhase::Enter, bullet, target},
                                                 {TriggerPhase::Exit, bullet, target}};
        EXPECT_EQ(log.entries, expected);
    }
}

TEST(PhysicsWorld, MovePositionPushesDynamicBodiesAndAWallStopsADynamicMover) {
    PhysicsWorld world;
    world.CreateCollider(Box({3, 0, 0}, {0.25f, 1, 3}));  // face at x = 2.75
    ColliderId mover = world.CreateCollider(Sphere(BodyType::Dynamic, {0, 0, 0}, 0.5f));
    for (int i = 1; i <= 50; ++i) {
        // The requested positions run on to x = 5, far behind the wall, so the mover is pressed
        // against it for many steps. With radius 0.5 it must rest at 2.75 - 0.5 = 2.25.
        world.MovePosition(mover, {0.1f * i, 0, 0});
        world.Step(kStep);
    }
    EXPECT_NEAR(world.GetPosition(mover).x, 2.25f, 0.05f);
    EXPECT_EQ(world.GetVelocity(mover).x, 0);  // the moves lent it no lasting velocity

    // The second half runs at z = 1.5, clear of the mover left at the wall.
    ColliderId pusher = world.CreateCollider(Sphere(BodyType::Kinematic, {-3, 0, 1.5f}, 0.5f));
    ColliderId crate = world.CreateCollider(Sphere(BodyType::Dynamic, {-1, 0, 1.5f}, 0.5f));
    for (int i = 1; i <= 20; ++i) {
        world.MovePosition(pusher, {-3 + 0.1f * i, 0, 1.5f});
        world.Step(kStep);
    }
    EXPECT_FLOAT_EQ(world.GetPosition(pusher).x, -1);
    // The pusher ends at -1 and the radii add up to 1, so the crate must have been driven to about
    // 0. The bound leaves 0.1 for contact slack.
    EXPECT_GT(world.GetPosition(crate).x, -0.1f);
}

}  // namespace
