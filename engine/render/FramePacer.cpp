/*
 * Measures each frame from the start of the one before and sleeps to a deadline set from that same
 * start, so BeginFrame must precede EndFrame.
 */
#include "engine/render/FramePacer.h"

#include <thread>

namespace engine {

FramePacer::FramePacer(double framesPerSecond)
    : period_(
          std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))) {
}

float FramePacer::BeginFrame() {
    const Clock::time_point now = Clock::now();
    const auto elapsed = started_ ? now - frameStart_ : period_;
    frameStart_ = now;
    started_ = true;
    return std::chrono::duration<float>(elapsed).count();
}

void FramePacer::EndFrame() {
    // A deadline already past returns at once.
    std::this_thread::sleep_until(frameStart_ + period_);
}

}  // namespace engine
