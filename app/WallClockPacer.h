// Holds a run's fixed frames to a multiple of the wall clock: --speed 20 plays twenty seconds of game
// time per second, so that a bot run talking to a real server takes seconds and its peer sees a game
// that lives in time; --realtime is --speed 1. Pacing only waits: the frames themselves stay fixed.
#pragma once

#include <chrono>

class WallClockPacer {
public:
    /// `speed` game seconds per wall-clock second; 0 does not wait at all.
    explicit WallClockPacer(double speed) : speed_(speed), next_(std::chrono::steady_clock::now()) {}

    bool Paced() const { return speed_ > 0; }
    /// Waits until a frame of `frameSeconds` of game time is due on the wall clock.
    void Wait(double frameSeconds);

private:
    double speed_;
    std::chrono::steady_clock::time_point next_;
};
