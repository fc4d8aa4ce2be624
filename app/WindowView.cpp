/*
 * Supplies PlayFrames with time steps and puts each stepped frame on screen, with the screenshot,
 * sound device and figures fitted around the presenting.
 */
#if GAME_WINDOW
#include "app/WindowView.h"

#include <iostream>
#include <memory>
#include <string>

#include "engine/audio/sdl/SdlMixerBackend.h"
#include "game/core/Define.h"

WindowView::WindowView(engine::Engine& engine, engine::Window& window, engine::Renderer& renderer,
                       engine::LateDeviceBackend& sound, const CommandLine& args,
                       std::chrono::steady_clock::time_point processStart)
    : engine_(engine),
      window_(window),
      renderer_(renderer),
      sound_(sound),
      args_(args),
      processStart_(processStart) {}

float WindowView::BeginFrame() {
    const float dt = pacer_.BeginFrame();
    window_.PollEvents();
    // The pacer is asked even with --frames, but its measured time is then replaced by the fixed
    // step.
    return args_.frames ? CommandLine::kFrameSeconds : dt;
}

void WindowView::EndFrame(long frame, bool last) {
    std::string error;
    // Taken before the frame is presented; a failure is printed and the run ends as usual.
    if (last && !args_.screenshot.empty() && !renderer_.SaveScreenshot(args_.screenshot, error))
        std::cerr << "game: " << error << "\n";
    window_.Present();
    if (args_.stats && frame == 1)
        std::cout << "first frame on screen after "
                  << std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                               processStart_)
                         .count()
                  << " ms" << std::endl;
    // Opening comes after Present, so it cannot delay the first picture. A failed open hands over
    // a null device.
    if (!sound_.Settled()) {
        std::unique_ptr<engine::SdlMixerBackend> device = engine::SdlMixerBackend::Open(error);
        if (!device) std::cout << "No sound: " << error << "; playing silent." << std::endl;
        sound_.Adopt(std::move(device));
    }
    // Any other scene resets the count, so each visit to a stage leaves out its first 30 frames
    // again and counts from the 31st.
    stageFrames_ =
        engine_.ActiveScene().GetName().starts_with(game::Define::SCENE_NAME::Game) ? stageFrames_ + 1 : 0;
    if (args_.stats && stageFrames_ > 30) figures_.Count(renderer_.stats());
    // With vsync the pacer adds no wait, and after the last frame there is nothing to wait for.
    if (!last && !window_.vsync()) pacer_.EndFrame();
}

void WindowView::PrintFigures() const {
    if (args_.stats) figures_.Print(std::cout);
}
#endif
