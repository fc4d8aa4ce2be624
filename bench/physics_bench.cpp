// Ray casts of the enemies' vision fans on the shared walled level: the engine's grid against Box2D's
// b2World::RayCast, same level, same rays.
#include <benchmark/benchmark.h>

#include "engine/physics/PhysicsWorld.h"
#include "support/WalledLevel.h"

namespace {

void BM_RaycastEngine(benchmark::State& state) {
    const leveltest::WalledLevel level = leveltest::MakeWalledLevel();
    engine::PhysicsWorld world;
    leveltest::AddTo(level, world);
    engine::RayHit hit;
    world.Raycast({0, 1, 0}, {1, 0, 0}, 1, engine::kAllLayers, hit);  // builds the grid
    for (auto _ : state)
        for (const leveltest::Ray& ray : level.rays) {
            bool found = world.Raycast(ray.origin, ray.direction, ray.range, engine::kAllLayers, hit);
            benchmark::DoNotOptimize(found);
            benchmark::DoNotOptimize(hit.distance);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(level.rays.size()));
}
BENCHMARK(BM_RaycastEngine);

void BM_RaycastBox2D(benchmark::State& state) {
    const leveltest::WalledLevel level = leveltest::MakeWalledLevel();
    b2World world(b2Vec2(0, 0));
    leveltest::AddTo(level, world);
    world.Step(0.02f, 8, 3);  // the broad phase as a running level has it
    for (auto _ : state)
        for (const leveltest::Ray& ray : level.rays)
            benchmark::DoNotOptimize(leveltest::Box2DDistance(world, ray));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(level.rays.size()));
}
BENCHMARK(BM_RaycastBox2D);

}  // namespace
