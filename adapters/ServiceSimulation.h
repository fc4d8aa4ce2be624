// What the simulated services share so that a headless run repeats exactly: each answers on the main thread
// after a delay counted in game time (unscaled, so a paused game still hears its services), reads the date
// from a clock that advances with game time, and draws from a random stream fixed by the run's seed.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace game {

/// Main thread only. Add it to the engine as a system: due answers go out before Update.
class ServiceSimulation : public engine::EngineSystem {
public:
    /// `seed`: the run's seed (--seed).
    explicit ServiceSimulation(uint64_t seed = 1)
        : engine::EngineSystem(engine::PhaseBit(engine::SystemPhase::Input)), seed_(seed) {}

    /// Runs `answer` during the first frame that starts at least `seconds` of game time from now (0: the
    /// next frame). Answers due in the same frame run in the order they were asked for.
    void After(float seconds, std::function<void()> answer);
    /// A random stream of the service named `name`, the same for every run with this seed.
    std::mt19937_64 Stream(std::string_view name) const;
    /// The services' wall clock: a fixed date (2024-01-01 00:00 UTC) plus the game time elapsed.
    std::chrono::system_clock::time_point Now() const;
    /// Answers not yet given.
    size_t Pending() const { return due_.size(); }

    // engine::EngineSystem: once per frame in the input phase, before Update.
    void Run(engine::SystemPhase phase) override;

private:
    struct Due {
        double asked;  ///< unscaled game time of the frame that asked, seconds
        double at;     ///< unscaled game time from which it is due, seconds
        std::function<void()> answer;
    };

    uint64_t seed_;
    std::vector<Due> due_;  ///< in the order asked for
};

}  // namespace game
