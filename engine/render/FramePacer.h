// Paces the window loop to the wall clock. Each frame gets the real time since the previous one, the
// whole of it: the engine turns it into as many 0.02 s fixed steps as it holds, so the simulation never
// waits for rendering and a slow frame is caught up by the next. When presenting does not wait for the
// display, the pacer sleeps out the rest of the frame so the loop does not spin.
#pragma once

#include <chrono>

namespace engine {

class FramePacer {
public:
    explicit FramePacer(double framesPerSecond = 60);

    /// Real seconds since the previous frame began (one frame's worth the first time).
    float BeginFrame();
    /// Sleeps until the frame's time is up, unless the frame already took longer.
    void EndFrame();

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration period_;
    Clock::time_point frameStart_{};
    bool started_ = false;
};

}  // namespace engine
