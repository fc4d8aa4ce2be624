// What the game's sounds cost. Composing (describing every clip) is on the start-up path of every run;
// rendering their samples happens only with a sound device, beside the window's first frames.
#include <benchmark/benchmark.h>

#include "game/scenes/SoundBank.h"

namespace {

void BM_SoundBankCompose(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(game::SoundBank::Compose());
}
BENCHMARK(BM_SoundBankCompose)->Unit(benchmark::kMicrosecond);

void BM_SoundBankRenderAll(benchmark::State& state) {
    for (auto _ : state) {
        const game::SoundBank bank = game::SoundBank::Compose();
        for (const auto& clip : bank.All())
            benchmark::DoNotOptimize(clip->samples().data());
    }
}
BENCHMARK(BM_SoundBankRenderAll)->Unit(benchmark::kMillisecond);

void BM_MusicRender(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(game::SoundBank::Compose().music->samples().data());
}
BENCHMARK(BM_MusicRender)->Unit(benchmark::kMillisecond);

}  // namespace
