#include "engine/render/Renderer.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <ctime>

#include "engine/core/Time.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {

/// Milliseconds of processor time this thread has used. The renderer is timed by it rather than by the
/// wall clock: an OpenGL that draws on threads of its own (a software one does) makes the main thread
/// wait for the previous frame's pixels, and that wait is the display's time, not the renderer's.
double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

std::vector<std::string> Renderer::DefaultFontPaths() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

Renderer::Renderer() : EngineSystem(PhaseBit(SystemPhase::Render)) {}

Renderer::~Renderer() = default;

bool Renderer::Init(std::string& error, const std::vector<std::string>& fontPaths) {
    if (!world_.Init(error) || !canvas_.Init(fontPaths, error)) return false;
    Engine::Get().AddSystem(this);
    return true;
}

void Renderer::Run(SystemPhase) {
    const double start = ThreadCpuMilliseconds();
    const Vec2 screen = Screen::size();
    if (GraphicsSystem* graphics = GraphicsSystem::Current())
        graphics->Collect(list_);
    else
        list_ = {};
    // Samples smooth only the world's edges (the canvas draws its own soft ones), and a software OpenGL
    // spends a good part of the first frame setting them up: a frame with no world to show (the loading
    // screen) goes straight into the back buffer, and the target is made with the first world frame.
    const bool multisampled = list_.hasCamera;
    if (multisampled)
        target_.Begin(static_cast<int>(screen.x), static_cast<int>(screen.y));
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    const Vec2 shake = shake_.Update(Time::unscaledDeltaTime());
    if (shake.x != 0 || shake.y != 0)
        list_.view = Mat4::TRS({-shake.x, -shake.y, 0}, Quat::Identity(), Vec3::One()) * list_.view;
    stats_.drawCalls = world_.Draw(list_);
    canvasItems_ = Canvas::CollectAllDrawLists();
    stats_.drawCalls += canvas_.Draw(canvasItems_, screen);
    stats_.worldItems = static_cast<int>(list_.items.size());
    stats_.culledItems = world_.culled();
    stats_.worldVertices = world_.vertices();
    stats_.canvasItems = static_cast<int>(canvasItems_.size());
    stats_.cpuMilliseconds = ThreadCpuMilliseconds() - start;
    // Not counted: the resolve is where the OpenGL waits for the frame's pixels (a software one draws
    // them all there), which is the display's work, not the renderer's.
    if (multisampled) target_.End();
}

std::vector<unsigned char> Renderer::ReadPixels(int& width, int& height) const {
    const Vec2 screen = Screen::size();
    width = static_cast<int>(screen.x);
    height = static_cast<int>(screen.y);
    std::vector<unsigned char> bottomUp(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<unsigned char> topDown(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row,
                    topDown.data() + static_cast<size_t>(y) * row);
    return topDown;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file, std::string& error) const {
    int w = 0, h = 0;
    auto pixels = ReadPixels(w, h);
    // The window has no use for alpha; a PNG with it would look washed out in viewers.
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    if (w <= 0 || h <= 0 || !stbi_write_png(file.c_str(), w, h, 4, pixels.data(), w * 4)) {
        error = "cannot write the screenshot " + file.string();
        return false;
    }
    return true;
}

}  // namespace engine
