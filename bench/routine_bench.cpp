// A routine resumed every frame against a plain std::function called every frame, both driven by the
// real frame loop with the same number of calls.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Host : engine::Component {};

engine::Routine Ticker(long& counter) {
    for (;;) {
        ++counter;
        co_await engine::WaitForNextFrame{};
    }
}

struct Caller : engine::Component {
    std::vector<std::function<void()>> calls;
    void Update() override {
        for (auto& f : calls)
            f();
    }
};

// Both run at a count a level really has (about a hundred waiting routines) and at ten thousand, where
// the routine frames no longer fit the caches.
void BM_RoutineResumedPerFrame(benchmark::State& state) {
    const int kCalls = static_cast<int>(state.range(0));
    engine::Engine engine;
    auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
    long counter = 0;
    for (int i = 0; i < kCalls; ++i)
        host->StartCoroutine(Ticker(counter));
    engine.Step(kFrame);
    for (auto _ : state)
        engine.Step(kFrame);
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_RoutineResumedPerFrame)->Arg(100)->Arg(10000);

void BM_FunctionCalledPerFrame(benchmark::State& state) {
    const int kCalls = static_cast<int>(state.range(0));
    engine::Engine engine;
    auto* caller = engine::GameObject::Create("caller")->AddComponent<Caller>();
    long counter = 0;
    for (int i = 0; i < kCalls; ++i)
        caller->calls.emplace_back([&counter] { ++counter; });
    engine.Step(kFrame);
    for (auto _ : state)
        engine.Step(kFrame);
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_FunctionCalledPerFrame)->Arg(100)->Arg(10000);

}  // namespace
