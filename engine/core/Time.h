// Clocks of the current frame. Game time is scaled and stands still at time scale 0; unscaled time
// ignores the scale; real time is the wall-clock time since start (in headless runs, the sum of the
// frame times the loop was given). The clocks belong to the running engine; Time reads them.
#pragma once

namespace engine {

/// The running engine's clocks, advanced by Engine::Step.
struct TimeState {
    double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    long frameCount = 0, fixedStepCount = 0;
};

class Time {
public:
    /// Game time of this frame's start, seconds.
    static double time();
    /// Game seconds this frame covers (0.02 inside FixedUpdate and physics-step routines).
    static float deltaTime();
    static double unscaledTime();
    static float unscaledDeltaTime();
    static double realtimeSinceStartup();
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static double fixedTime();
    static long frameCount();
    static long fixedStepCount();
    /// 1 is normal speed, 0 freezes game time (the pause menu uses this).
    static float timeScale();
    static void SetTimeScale(float scale);

    static constexpr float kFixedDeltaTime = 0.02f;
    /// A long hitch is clamped to this many game seconds, so physics never takes a giant step.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
};

}  // namespace engine
