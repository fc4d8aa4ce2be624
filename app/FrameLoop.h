// The one loop of a run, in a window or headless. Each frame the view gives the frame its time step, the
// engine steps, the bot answers the screens, and the run asks whether that was its last frame; the view
// then shows the frame (a window presents it) or holds it to the wall clock.
#pragma once

#include <optional>

#include "app/CommandLine.h"
#include "app/WallClockPacer.h"
#include "engine/core/Engine.h"

class BotSession;

namespace game {
class ScreenDirector;
}

/// What ends a run besides a quit signal.
struct RunEnd {
    std::optional<long> frames;                      ///< after this many frames
    std::optional<double> seconds;                   ///< once this much game time has passed
    bool firstStageFrame = false;                    ///< on the first frame of the first stage scene
    const game::ScreenDirector* director = nullptr;  ///< once its screen has settled
    BotSession* bot = nullptr;                       ///< once the bot is done (asked before each frame)
};

/// Where a run's frames go.
class FrameView {
public:
    virtual ~FrameView() = default;
    /// The coming frame's time step, seconds.
    virtual float BeginFrame() = 0;
    /// Frame `frame` (counted from 1) has been stepped; `last`: none follows.
    virtual void EndFrame(long frame, bool last) = 0;
};

/// Headless: fixed 1/60 s frames, held to a multiple of the wall clock (see WallClockPacer).
class HeadlessView final : public FrameView {
public:
    explicit HeadlessView(double speed) : pacer_(speed) {}
    float BeginFrame() override { return CommandLine::kFrameSeconds; }
    void EndFrame(long, bool last) override {
        if (!last) pacer_.Wait(CommandLine::kFrameSeconds);
    }

private:
    WallClockPacer pacer_;
};

/// Plays frames through `view` until a quit signal or `end`.
void PlayFrames(engine::Engine& engine, FrameView& view, const RunEnd& end);
