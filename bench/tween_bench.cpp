// Cost of one TweenManager::Update over many running tweens. Target: 10 000 float tweens in 0.1 ms.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::Ease;
using engine::TweenManager;
using engine::Vec3;

// Long enough that no tween finishes however many iterations the benchmark runs.
constexpr float kDuration = 1e7f;
constexpr float kFrame = 1.0f / 60.0f;

void FloatTweens(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(count);
    TweenManager tweens;
    for (float& v : values)
        tweens.FromTo([p = &v](float x) { *p = x; }, 0.0f, 1.0f, kDuration);
    tweens.Update(kFrame, kFrame);  // the first update also moves new tweens in; keep it out of the timing
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FloatTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Curves chosen per tween, so the curve switch mispredicts as it would in a busy interface.
void FloatTweensMixedEases(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const Ease eases[] = {Ease::OutQuad, Ease::OutBack, Ease::OutBounce, Ease::InOutElastic, Ease::Linear};
    std::vector<float> values(count);
    TweenManager tweens;
    for (std::size_t i = 0; i < count; ++i) {
        tweens.FromTo([p = &values[i]](float x) { *p = x; }, 0.0f, 1.0f, kDuration).SetEase(eases[i % 5]);
    }
    tweens.Update(kFrame, kFrame);
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FloatTweensMixedEases)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The general fallback: a std::function setter, boxed on the heap at creation.
void FloatTweensStdFunctionSetter(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(count);
    TweenManager tweens;
    for (float& v : values) {
        std::function<void(float)> setter = [p = &v](float x) { *p = x; };
        tweens.FromTo(setter, 0.0f, 1.0f, kDuration);
    }
    tweens.Update(kFrame, kFrame);
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FloatTweensStdFunctionSetter)->Arg(10000)->Unit(benchmark::kMicrosecond);

void Vec3Tweens(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<Vec3> values(count);
    TweenManager tweens;
    for (Vec3& v : values) {
        tweens.To([p = &v] { return *p; }, [p = &v](Vec3 x) { *p = x; }, Vec3{1, 2, 3}, kDuration);
    }
    tweens.Update(kFrame, kFrame);
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Vec3Tweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Creating, running to the end and recycling short tweens: the churn of popups and coin effects.
void CreateRunAndRecycle(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(count);
    TweenManager tweens;
    int completed = 0;
    for (auto _ : state) {
        for (float& v : values) {
            tweens.FromTo([p = &v](float x) { *p = x; }, 0.0f, 1.0f, 0.1f).OnComplete([&completed] {
                ++completed;
            });
        }
        for (int frame = 0; frame < 8; ++frame)
            tweens.Update(kFrame, kFrame);
    }
    benchmark::DoNotOptimize(completed);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(CreateRunAndRecycle)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
