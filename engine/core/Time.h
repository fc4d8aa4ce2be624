// Clocks of the current frame. Game time is scaled and stands still at time scale 0; unscaled time
// ignores the scale; real time is the wall-clock time since start (in headless runs, the sum of the
// frame times the loop was given).
#pragma once

namespace engine {

class Time {
public:
    /// Game time of this frame's start, seconds.
    static double time() { return time_; }
    /// Game seconds this frame covers (0.02 inside FixedUpdate and physics-step routines).
    static float deltaTime() { return deltaTime_; }
    static double unscaledTime() { return unscaledTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static double realtimeSinceStartup() { return realtime_; }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static double fixedTime() { return fixedTime_; }
    static long frameCount() { return frameCount_; }
    static long fixedStepCount() { return fixedStepCount_; }
    /// 1 is normal speed, 0 freezes game time (the pause menu uses this).
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    static constexpr float kFixedDeltaTime = 0.02f;
    /// A long hitch is clamped to this many game seconds, so physics never takes a giant step.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

private:
    friend class Engine;
    static inline double time_ = 0, unscaledTime_ = 0, realtime_ = 0, fixedTime_ = 0;
    static inline float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    static inline long frameCount_ = 0, fixedStepCount_ = 0;
};

}  // namespace engine
