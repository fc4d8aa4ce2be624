// The cone demo: a small level drawn by the window renderer, to look at, to drive with the mouse or
// the keyboard, and to take screenshots and timings of.
//
//   render_cones [--frames N] [--screenshot FILE] [--size WxH] [--guards N] [--boxes N] [--stats]
//
// With --frames the demo steps fixed 1/60 s frames (the same picture on every run) and stops after N;
// without it, it runs paced to the wall clock until the window is closed or Escape is pressed.
// Exit status 3 means there is no display to open a window on.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/render_cones/ConesScene.h"
#include "engine/core/Engine.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/platform/Application.h"
#include "engine/render/FrameFigures.h"
#include "engine/render/FramePacer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/EventSystem.h"

namespace {

struct Options {
    std::optional<long> frames;
    std::string screenshot;
    engine::WindowConfig window;
    cones::ConesOptions scene;
    bool stats = false;
};

bool ParseSize(const std::string& text, engine::WindowConfig& window) {
    int w = 0, h = 0;
    if (std::sscanf(text.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192)
        return false;
    window.width = w;
    window.height = h;
    return true;
}

std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    o.window.title = "render_cones";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        auto number = [&](long lo, long hi) -> std::optional<long> {
            char* end = nullptr;
            const long v = std::strtol(argv[++i], &end, 10);
            if (*end || v < lo || v > hi) return std::nullopt;
            return v;
        };
        std::optional<long> n;
        if (arg == "--frames" && hasValue && (n = number(1, 1000000)))
            o.frames = *n;
        else if (arg == "--guards" && hasValue && (n = number(0, 64)))
            o.scene.guards = static_cast<int>(*n);
        else if (arg == "--boxes" && hasValue && (n = number(0, 2000)))
            o.scene.boxes = static_cast<int>(*n);
        else if (arg == "--screenshot" && hasValue)
            o.screenshot = argv[++i];
        else if (arg == "--size" && hasValue && ParseSize(argv[++i], o.window))
            continue;
        else if (arg == "--stats")
            o.stats = true;
        else {
            std::cerr << "render_cones: cannot use '" << arg << "'\n"
                      << "usage: render_cones [--frames N] [--screenshot FILE] [--size WxH] [--guards N] "
                         "[--boxes N] [--stats]\n";
            return std::nullopt;
        }
    }
    return o;
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    auto options = Parse(argc, argv);
    if (!options) return 2;

    engine::Engine engine;
    engine::EventSystem pointers;
    engine::GraphicsSystem graphics;
    std::string error;
    auto window = engine::Window::Open(options->window, error);
    if (!window) {
        std::cerr << "render_cones: " << error << "\n";
        return 3;
    }
    engine::Renderer renderer;
    if (!renderer.Init(error)) {
        std::cerr << "render_cones: " << error << "\n";
        return 1;
    }
    options->scene.stats = &renderer.stats();
    cones::ConesScene::Build(options->scene);

    engine::FramePacer pacer;
    engine::FrameFigures figures;
    const bool fixed = options->frames.has_value();
    for (long frame = 1; !engine::Application::quitRequested() && (!fixed || frame <= *options->frames);
         ++frame) {
        const float dt = pacer.BeginFrame();
        window->PollEvents();
        engine.Step(fixed ? 1.0f / 60.0f : dt);
        if (fixed && frame == *options->frames && !options->screenshot.empty()) {
            if (!renderer.SaveScreenshot(options->screenshot, error)) {
                std::cerr << "render_cones: " << error << "\n";
                return 1;
            }
            std::cout << "screenshot " << options->screenshot << std::endl;
        }
        window->Present();
        if (frame == 1) std::cout << "first frame on screen after " << Since(start) << " ms" << std::endl;
        // The first frames bake glyphs and upload meshes; the steady state is what the counters are for.
        if (frame > 10) figures.Count(renderer.stats());
        if (!fixed && !window->vsync()) pacer.EndFrame();
    }
    if (options->stats) figures.Print(std::cout);
    engine::Application::SetFocused(false);
    engine.SetFocus(false);
    return 0;
}
