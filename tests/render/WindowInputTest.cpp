// The window's bridge from device events to the engine, with a real SDL window: a mouse press lands
// on the pointer at the right screen pixel (origin bottom-left), W/A/S/D reach Input, focus loss
// reaches the components, and closing the window asks the application to quit.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "render/DisplayRequired.h"

namespace {

struct FocusSpy : engine::Component {
    int lost = 0;
    void OnApplicationFocus(bool hasFocus) override { lost += hasFocus ? 0 : 1; }
};

void Push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST(WindowInputTest, DeviceEventsReachPointersKeysFocusAndQuit) {
    if (!std::getenv("DISPLAY") && !std::getenv("GAME_TEST_UNDER_XVFB") &&
        std::system("command -v xvfb-run >/dev/null 2>&1") == 0) {
        // No display here: this very test runs again inside a virtual one.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string command = "GAME_TEST_UNDER_XVFB=1 " +
                                    rendertest::UnderVirtualDisplay(
                                        std::filesystem::read_symlink("/proc/self/exe").string() +
                                        " --gtest_filter=" + info->test_suite_name() + "." + info->name());
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "failed under Xvfb (its output is above)";
        return;
    }
    engine::Engine engine;
    engine::EventSystem pointers;
    std::string error;
    auto window = engine::Window::Open({.title = "input test", .width = 270, .height = 480}, error);
    if (!window) SKIP_WITHOUT_DISPLAY(error);
    auto* spy = engine::GameObject::Create("Spy")->AddComponent<FocusSpy>();
    window->PollEvents();  // whatever the window manager said on opening
    const engine::Vec2 size = engine::Screen::size();
    ASSERT_EQ(size.x, window->drawableSize().x) << "the canvas and camera use the drawable size";

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 30;  // window points, from the top-left
    press.button.y = 40;
    Push(press);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_W;
    Push(key);
    window->PollEvents();
    engine.Step(1.0f / 60);
    EXPECT_TRUE(engine::Input::GetMouseButton(0));
    const float scale = size.x / 270.0f;
    EXPECT_NEAR(engine::Input::mousePosition().x, 30 * scale, 1);
    EXPECT_NEAR(engine::Input::mousePosition().y, size.y - 40 * scale, 1)
        << "screen y runs up from the bottom";
    EXPECT_EQ(engine::Input::GetAxisRaw(engine::Axis::Vertical), 1) << "W is the stick pushed up";

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    window->PollEvents();
    EXPECT_EQ(spy->lost, 1);
    EXPECT_FALSE(engine::Application::isFocused());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    window->PollEvents();
    EXPECT_TRUE(engine::Application::quitRequested());
    engine::Application::SetFocused(true);
}

}  // namespace
