// The window tests that draw through the game's renderer open both the same way.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "render/DisplayRequired.h"

namespace rendertest {

/// Opens a default window and its renderer. False when the test must stop: skipped without a display (or
/// failed, when peers are required), failed when the renderer cannot start on it.
inline bool OpenWindowAndRenderer(std::unique_ptr<engine::Window>& window,
                                  std::unique_ptr<engine::Renderer>& renderer) {
    std::string error;
    window = engine::Window::Open({}, error);
    if (!window) {
        [&] { SKIP_WITHOUT_DISPLAY(error); }();
        return false;
    }
    renderer = std::make_unique<engine::Renderer>();
    if (!renderer->Init(error)) {
        ADD_FAILURE() << error;
        return false;
    }
    return true;
}

/// A world of its own drawn in a window: an engine, its graphics system, the window and the renderer,
/// gone in the reverse order (the renderer before its window, everything before the engine).
struct DrawnWorld {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::GraphicsSystem> graphics;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;

    /// False when the test must stop, as with OpenWindowAndRenderer.
    bool Open() {
        engine = std::make_unique<engine::Engine>();
        graphics = std::make_unique<engine::GraphicsSystem>();
        return OpenWindowAndRenderer(window, renderer);
    }
};

}  // namespace rendertest
