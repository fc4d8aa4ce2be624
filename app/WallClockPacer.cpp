#include "app/WallClockPacer.h"

#include <thread>

void WallClockPacer::Wait(double frameSeconds) {
    if (!Paced()) return;
    next_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(frameSeconds / speed_));
    // A run that fell behind (a slow frame, a stop in a debugger) goes on at once rather than racing to
    // catch up.
    const auto now = std::chrono::steady_clock::now();
    if (next_ < now) {
        next_ = now;
        return;
    }
    std::this_thread::sleep_until(next_);
}
