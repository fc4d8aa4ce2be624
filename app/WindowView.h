// The window's side of a run's frames: real frame times (fixed 1/60 s ones with --frames, so that a
// screenshot is the same on every run), the frame presented, the screenshot written on the last one, the
// sound device joined once the first frame is on screen, and with --stats the renderer's figures.
#pragma once

#include <chrono>

#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "engine/audio/LateDeviceBackend.h"
#include "engine/core/Engine.h"
#include "engine/render/FrameFigures.h"
#include "engine/render/FramePacer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

class WindowView final : public FrameView {
public:
    /// Everything given must outlive the view.
    WindowView(engine::Engine& engine, engine::Window& window, engine::Renderer& renderer,
               engine::LateDeviceBackend& sound, const CommandLine& args,
               std::chrono::steady_clock::time_point processStart);

    float BeginFrame() override;
    void EndFrame(long frame, bool last) override;
    /// With --stats: the renderer's figures over the stage frames shown.
    void PrintFigures() const;

private:
    engine::Engine& engine_;
    engine::Window& window_;
    engine::Renderer& renderer_;
    engine::LateDeviceBackend& sound_;
    const CommandLine& args_;
    std::chrono::steady_clock::time_point processStart_;
    engine::FramePacer pacer_;
    // Over the frames of stage scenes once their first half second has passed (glyphs baked, meshes
    // uploaded).
    engine::FrameFigures figures_;
    int stageFrames_ = 0;
};
