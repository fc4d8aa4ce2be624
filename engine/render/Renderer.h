// Draws each frame in the engine's render phase: the world from the GraphicsSystem's render list, then
// every canvas on top. While a vibration runs, the world is drawn from a shaken view (ViewShake.h). Needs the
// window's OpenGL context current; the window presents the frame after the engine's step. Create it after the
// Engine and the GraphicsSystem, and destroy it before them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/graphics/RenderList.h"
#include "engine/render/CanvasPass.h"
#include "engine/render/MeshPass.h"
#include "engine/render/MultisampleTarget.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ViewShake.h"

namespace engine {

class Renderer : public EngineSystem {
public:
    /// The DejaVu faces the canvas looks for, bold first (game interfaces read best in bold).
    static std::vector<std::string> DefaultFontPaths();

    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Builds the shaders and loads the font; false with `error` when the context or a file lacks
    /// something. Joins the engine's render phase once it succeeds.
    bool Init(std::string& error, const std::vector<std::string>& fontPaths = DefaultFontPaths());

    /// Draws the frame (its world multisampled where the context allows) and leaves it in the back buffer.
    void Run(SystemPhase phase) override;
    const RenderStats& stats() const { return stats_; }
    /// The icons the canvas draws sprites as (see VectorIcon.h).
    void SetIcons(IconSet icons) { canvas_.SetIcons(std::move(icons)); }

    /// The back buffer as RGBA rows, top row first (what a screenshot shows).
    std::vector<unsigned char> ReadPixels(int& width, int& height) const;
    /// Writes the back buffer to a PNG; false with `error` when it cannot.
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error) const;

private:
    MultisampleTarget target_;
    MeshPass world_;
    CanvasPass canvas_;
    RenderList list_;
    std::vector<DrawItem> canvasItems_;
    RenderStats stats_;
    ViewShake shake_;
};

}  // namespace engine
