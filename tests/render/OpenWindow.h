// The window tests that draw through the game's renderer open both the same way.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

}  // namespace rendertest
