// The walled level the physics and navigation tests and benchmarks share: a 40 x 40 floor closed by four
// walls, 140 more walls and crates strewn over it (some turned), 12 moving round bodies standing where
// the enemies would, and each body's vision fan of 61 rays 0.5 degrees apart and 10 m long. Every draw
// comes from a fixed seed, so every run builds the same level.
#pragma once

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/PhysicsWorld.h"

namespace leveltest {

struct Wall {
    engine::Vec3 center;
    engine::Vec3 halfExtents;
    float yaw = 0;
};

struct Ray {
    engine::Vec3 origin;
    engine::Vec3 direction;  // unit, horizontal
    float range = 10;
};

struct WalledLevel {
    float halfSize = 20;
    std::vector<Wall> walls;
    std::vector<engine::Vec3> movers;
    float moverRadius = 0.4f;
    float moverHeight = 2;
    std::vector<Ray> rays;
};

// A small linear congruential generator: the same numbers on every platform and library.
class Draw {
public:
    explicit Draw(uint32_t seed) : state_(seed) {}
    float Uniform(float lo, float hi) {
        state_ = state_ * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    }

private:
    uint32_t state_;
};

// No wall comes within `margin` of p.
inline bool Clear(const WalledLevel& level, engine::Vec3 p, float margin) {
    for (const Wall& w : level.walls) {
        float c = std::cos(w.yaw * engine::kDeg2Rad), s = std::sin(w.yaw * engine::kDeg2Rad);
        float dx = p.x - w.center.x, dz = p.z - w.center.z;
        float lx = dx * c - dz * s, lz = dx * s + dz * c;
        if (std::abs(lx) < w.halfExtents.x + margin && std::abs(lz) < w.halfExtents.z + margin) return false;
    }
    return true;
}

inline WalledLevel MakeWalledLevel(int interiorWalls = 140, int movers = 12, uint32_t seed = 7) {
    WalledLevel level;
    const float h = level.halfSize, t = 0.25f, height = 1.5f;
    level.walls = {{{0, height, h + t}, {h + 2 * t, height, t}},
                   {{0, height, -h - t}, {h + 2 * t, height, t}},
                   {{h + t, height, 0}, {t, height, h}},
                   {{-h - t, height, 0}, {t, height, h}}};
    Draw draw(seed);
    for (int i = 0; i < interiorWalls; ++i) {
        engine::Vec3 c{draw.Uniform(-h + 2, h - 2), height, draw.Uniform(-h + 2, h - 2)};
        float kind = draw.Uniform(0, 1);
        if (kind < 0.15f) {  // a crate, turned any way
            float s = draw.Uniform(0.4f, 0.8f);
            level.walls.push_back({{c.x, s, c.z}, {s, s, s}, draw.Uniform(0, 90)});
        } else {  // a wall along x or z
            float length = draw.Uniform(0.8f, 3), thickness = draw.Uniform(0.15f, 0.3f);
            engine::Vec3 half = kind < 0.6f ? engine::Vec3{length, height, thickness}
                                            : engine::Vec3{thickness, height, length};
            level.walls.push_back({c, half, 0});
        }
    }
    while (static_cast<int>(level.movers.size()) < movers) {
        engine::Vec3 p{draw.Uniform(-h + 1, h - 1), 0, draw.Uniform(-h + 1, h - 1)};
        if (Clear(level, p, level.moverRadius + 0.2f)) level.movers.push_back(p);
    }
    for (const engine::Vec3& m : level.movers) {
        float facing = draw.Uniform(0, 360);
        for (int k = 0; k <= 60; ++k) {
            float a = (facing - 15 + 0.5f * k) * engine::kDeg2Rad;
            level.rays.push_back({{m.x, 1, m.z}, {std::sin(a), 0, std::cos(a)}, 10});
        }
    }
    return level;
}

/// The level in an engine physics world: walls static, movers dynamic. Returns the movers' handles.
inline std::vector<engine::ColliderId> AddTo(const WalledLevel& level, engine::PhysicsWorld& world) {
    for (const Wall& w : level.walls) {
        engine::ColliderDef def;
        def.position = {w.center.x, 0, w.center.z};
        def.shape = engine::ShapeDef::Box({0, w.center.y, 0}, w.halfExtents, w.yaw);
        world.CreateCollider(def);
    }
    std::vector<engine::ColliderId> movers;
    for (const engine::Vec3& m : level.movers) {
        engine::ColliderDef def;
        def.bodyType = engine::BodyType::Dynamic;
        def.position = m;
        def.shape =
            engine::ShapeDef::Capsule({0, level.moverHeight / 2, 0}, level.moverRadius, level.moverHeight);
        movers.push_back(world.CreateCollider(def));
    }
    return movers;
}

/// The same level as a plain Box2D world, the baseline the grid is measured against.
inline void AddTo(const WalledLevel& level, b2World& world) {
    for (const Wall& w : level.walls) {
        b2BodyDef bd;
        bd.position.Set(w.center.x, w.center.z);
        b2Body* body = world.CreateBody(&bd);
        b2PolygonShape box;
        box.SetAsBox(w.halfExtents.x, w.halfExtents.z, b2Vec2(0, 0), -w.yaw * engine::kDeg2Rad);
        body->CreateFixture(&box, 0);
    }
    for (const engine::Vec3& m : level.movers) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(m.x, m.z);
        b2Body* body = world.CreateBody(&bd);
        b2CircleShape circle;
        circle.m_radius = level.moverRadius;
        body->CreateFixture(&circle, 1);
    }
}

/// Box2D's nearest hit along the ray, the way a game would ask b2World::RayCast for it.
class NearestHit : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float fraction) override {
        hit = true;
        this->fraction = fraction;
        return fraction;
    }
    bool hit = false;
    float fraction = 1;
};

/// Distance to Box2D's nearest hit, or a negative value for none.
inline float Box2DDistance(const b2World& world, const Ray& ray) {
    NearestHit nearest;
    b2Vec2 from(ray.origin.x, ray.origin.z);
    b2Vec2 to(ray.origin.x + ray.direction.x * ray.range, ray.origin.z + ray.direction.z * ray.range);
    world.RayCast(&nearest, from, to);
    return nearest.hit ? nearest.fraction * ray.range : -1;
}

/// The level as a navigation source: its floor and every wall and crate.
inline engine::NavMeshSource NavSource(const WalledLevel& level) {
    engine::NavMeshSource source;
    source.floorMin = {-level.halfSize, -level.halfSize};
    source.floorMax = {level.halfSize, level.halfSize};
    for (const Wall& w : level.walls)
        source.obstacles.push_back({w.center, w.halfExtents, w.yaw});
    return source;
}

}  // namespace leveltest
