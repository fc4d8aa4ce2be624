// Reconnection delays: base * 2^attempt with +/- jitter, capped. The jitter draws add-or-subtract and the
// amount from one random number, as the reference Socket.IO client does, so server load after an outage
// spreads the same way. Unlike that client the exponent is clamped, so the delay stays at the cap after any
// number of attempts instead of overflowing to 0 around attempt 1000.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>

namespace engine::net {

struct BackoffOptions {
    /// First delay, ms (1000 for the log server).
    std::chrono::milliseconds base{1000};
    /// Largest delay, ms (5000 for the log server).
    std::chrono::milliseconds max{5000};
    /// Jitter as a fraction of the delay, clamped to [0, 1] (0.5: each delay is within +/- 50 %).
    double randomizationFactor = 0.5;
};

class Backoff {
public:
    explicit Backoff(BackoffOptions options = {});

    /// The delay before the next attempt, and counts that attempt. Always in [0, max].
    std::chrono::milliseconds Next();
    /// Attempts counted since the last Reset.
    uint32_t Attempts() const { return attempts_; }
    /// After a successful connection: the next delay is the base again.
    void Reset() { attempts_ = 0; }
    /// Replaces the random source (values in [0, 1)); tests pin it to check the bounds.
    void SetRandom(std::function<double()> random) { random_ = std::move(random); }

private:
    BackoffOptions options_;
    uint32_t attempts_ = 0;
    std::function<double()> random_;
};

}  // namespace engine::net
