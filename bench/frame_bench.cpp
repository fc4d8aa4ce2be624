// The frame loop's own cost: one engine frame of a scene with many objects that take no part and a few
// components that update, the heap allocations of a steady frame, unloading scenes of two sizes, and
// reading an unchanged world position deep in the tree.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Data an idle object carries: overrides no phase method, so the frame loop never visits it.
struct Idle : engine::Component {
    int hitPoints = 3;
};

struct Updating : engine::Component {
    long ticks = 0;
    /// The update's own work, also called directly by the baseline.
    void Tick() { benchmark::DoNotOptimize(++ticks); }

protected:
    void Update() override { Tick(); }
};

/// 10 000 idle objects in groups of ten (a root and nine children) and 100 updating components.
std::vector<Updating*> BuildLevel(int idleObjects, int updating) {
    engine::GameObject* root = nullptr;
    for (int i = 0; i < idleObjects; ++i) {
        engine::GameObject* go = engine::GameObject::Create("idle");
        go->AddComponent<Idle>();
        if (i % 10 == 0)
            root = go;
        else
            go->transform().SetParent(&root->transform(), false);
    }
    std::vector<Updating*> components;
    for (int i = 0; i < updating; ++i)
        components.push_back(engine::GameObject::Create("mover")->AddComponent<Updating>());
    return components;
}

void BM_FrameIdleAndUpdating(benchmark::State& state) {
    engine::Engine engine;
    BuildLevel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    engine.Step(kFrame);  // the first frame starts everything
    for (auto _ : state)
        engine.Step(kFrame);
}
BENCHMARK(BM_FrameIdleAndUpdating)->Args({10000, 100});

// What the frame above spends in the updates themselves.
void BM_UpdatesAlone(benchmark::State& state) {
    engine::Engine engine;
    std::vector<Updating*> components = BuildLevel(0, static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (Updating* c : components)
            c->Tick();
}
BENCHMARK(BM_UpdatesAlone)->Arg(100);

// Heap allocations per frame once the scene runs steadily (routines waiting, tweens playing).
void BM_SteadyFrameAllocations(benchmark::State& state) {
    engine::Engine engine;
    BuildLevel(1000, 100);
    float value = 0;
    engine.Tweens().FromTo([p = &value](float v) { *p = v; }, 0.0f, 1.0f, 1e7f);
    engine.Step(kFrame);
    engine.Step(kFrame);
    size_t allocations = 0;
    long frames = 0;
    for (auto _ : state) {
        const size_t before = testsupport::Allocations();
        engine.Step(kFrame);
        allocations += testsupport::Allocations() - before;
        ++frames;
    }
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_SteadyFrameAllocations);

/// The last-level cache this core sees, from the kernel's cache description; 32 MB when none is given.
size_t LastLevelCacheBytes() {
    std::ifstream file("/sys/devices/system/cpu/cpu0/cache/index3/size");
    size_t kilobytes = 0;
    if (file >> kilobytes && kilobytes > 0) return kilobytes << 10;
    return size_t{32} << 20;
}

/// A level is unloaded after it was played, when most of its objects have long left the caches; without
/// this the small scene would be measured hot, straight after its build, and the large one cold. One
/// sweep is not enough: the last-level cache keeps lines that were used more than once (all of a level
/// just built) ahead of lines streamed through once, so a single pass leaves a small level in it and
/// the unload curve bends where levels outgrow the cache. Several passes over a buffer a little larger
/// than the cache age those lines out too; with them the cost per object differs by a few per cent
/// between 4 000 objects and 40 000, and by under a fifth between 2 000 and 80 000.
void EvictCaches() {
    static std::vector<char> sweep(LastLevelCacheBytes() / 4 * 5);
    for (int pass = 0; pass < 6; ++pass)
        for (size_t i = 0; i < sweep.size(); i += 64)
            sweep[i] = static_cast<char>(sweep[i] + 1);
    benchmark::ClobberMemory();
}

// Loading an empty scene over a scene of N objects: every object hears OnDisable/OnDestroy and goes.
void BM_SceneUnload(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::SceneManager::Register("Empty", [] {});
    for (auto _ : state) {
        state.PauseTiming();
        BuildLevel(objects, 0);
        engine::SceneManager::LoadScene("Empty");
        EvictCaches();
        state.ResumeTiming();
        engine.Step(kFrame);
    }
}
BENCHMARK(BM_SceneUnload)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);

// The world position of a transform eight levels down, none of which moved since the last read.
void BM_WorldReadUnchanged(benchmark::State& state) {
    engine::Engine engine;
    engine::Transform* t = nullptr;
    for (int depth = 0; depth < state.range(0); ++depth) {
        engine::GameObject* go = engine::GameObject::Create("level");
        go->transform().SetLocalPosition({1, 0, 0});
        go->transform().SetLocalRotation(engine::Quat::Euler({0, 10, 0}));
        if (t) go->transform().SetParent(t, false);
        t = &go->transform();
    }
    benchmark::DoNotOptimize(t->GetPosition());
    for (auto _ : state) {
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(t->GetPosition());
    }
}
BENCHMARK(BM_WorldReadUnchanged)->Arg(8);

}  // namespace
