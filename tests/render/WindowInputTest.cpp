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
#include "engine/render/KeyboardStick.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/VirtualJoystick.h"
#include "render/DisplayRequired.h"

namespace {

// Counts focus losses only, so a gain of focus leaves the count unchanged and cannot hide or fake
// a loss.
struct FocusSpy : engine::Component {
    int lost = 0;
    void OnApplicationFocus(bool hasFocus) override { lost += hasFocus ? 0 : 1; }
};

// SDL_PushEvent copies the event into SDL's queue, so the caller's local may go out of scope at
// once. It returns 1 when the event was queued, 0 when a filter dropped it and a negative value on
// error. The ASSERT returns from this helper only; the calling test records the failure and
// carries on.
void Push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST(WindowInputTest, DeviceEventsReachPointersKeysFocusAndQuit) {
    if (rendertest::RanUnderXvfb()) return;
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
    // Both events sit in SDL's queue until this poll. The step runs before anything is read, so
    // the checks see the state of a frame that began with the button and the key down.
    window->PollEvents();
    engine.Step(1.0f / 60);
    EXPECT_TRUE(engine::Input::GetMouseButton(0));
    // Drawable pixels per window point. On a display with a 540 x 960 drawable this is 2, so the
    // press at (30, 40) from the top-left is expected at x = 60 and y = 960 - 80 = 880.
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
    // The focus flag belongs to Application and not to this test's window, so the loss sent above
    // is undone before the test ends.
    engine::Application::SetFocused(true);
}

// Queues one key change; nothing sees it until the window is next polled. Only the scancode is
// filled in, so the keys are told apart by their place on the keyboard and not by the character
// they type.
void Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    Push(e);
}

// Follows the stick through key presses, a partial release and a full release, then repeats a
// press with a button covering the stick. The later checks build on the earlier ones, because the
// same window, canvas and stick are used throughout.
TEST(WindowInputTest, DirectionKeysAreAFingerOnTheStickButNeverOnAButton) {
    if (rendertest::RanUnderXvfb()) return;
    engine::Engine engine;
    engine::EventSystem pointers;
    std::string error;
    auto window = engine::Window::Open({.title = "keyboard stick", .width = 270, .height = 480}, error);
    if (!window) SKIP_WITHOUT_DISPLAY(error);
    auto* canvas = engine::RectTransform::Create("Canvas", nullptr);
    canvas->gameObject().AddComponent<engine::Canvas>();
    auto* area = engine::RectTransform::Create("Stick", &canvas->transform());
    area->Stretch();
    area->gameObject().AddComponent<engine::Image>()->color = engine::Color::Clear();
    auto* stick = area->gameObject().AddComponent<engine::VirtualJoystick>();
    auto* base = engine::RectTransform::Create("Base", &area->transform());
    base->sizeDelta = {300, 300};
    auto* knob = engine::RectTransform::Create("Knob", &base->transform());
    knob->sizeDelta = {100, 100};
    stick->background = base;
    stick->handle = knob;
    // Polls before stepping, so a key queued just before the call already counts in the first of
    // the n frames.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            window->PollEvents();
            engine.Step(1.0f / 60);
        }
    };
    // Takes in the events that opening the window produced, so they are not mixed with the key
    // events queued below.
    window->PollEvents();

    Key(SDL_SCANCODE_W, true);
    Key(SDL_SCANCODE_RIGHT, true);
    frames(3);
    EXPECT_TRUE(stick->IsPressed());
    // Two directions together still make a vector of length 1, so each axis reads 1 / sqrt(2) =
    // 0.7071 and not 1.
    EXPECT_NEAR(stick->Horizontal(), 0.7071f, 0.02f) << "up and right at full deflection";
    EXPECT_NEAR(stick->Vertical(), 0.7071f, 0.02f);
    // W stays down here, so the stick has to move from the diagonal to straight up without being
    // let go.
    Key(SDL_SCANCODE_RIGHT, false);
    frames(2);
    EXPECT_NEAR(stick->Horizontal(), 0, 0.02f);
    EXPECT_NEAR(stick->Vertical(), 1, 0.02f) << "up alone once the arrow is let go";
    Key(SDL_SCANCODE_W, false);
    frames(2);
    EXPECT_FALSE(stick->IsPressed()) << "no key held: the finger is lifted";

    // A button over the spot the keyboard presses: the keys leave it (and the stick) alone.
    auto* cover = engine::RectTransform::Create("Cover", &canvas->transform());
    // Created after the stick under the same canvas and stretched like it, so it covers the
    // stick's whole area.
    cover->Stretch();
    cover->gameObject().AddComponent<engine::Image>();
    int clicks = 0;
    cover->gameObject().AddComponent<engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });
    Key(SDL_SCANCODE_S, true);
    frames(2);
    // The release gets its frames as well, because a click that needs both a press and a release
    // could not show up before it.
    Key(SDL_SCANCODE_S, false);
    frames(2);
    EXPECT_FALSE(stick->IsPressed());
    EXPECT_EQ(clicks, 0);
}

}  // namespace
