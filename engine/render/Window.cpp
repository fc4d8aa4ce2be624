/*
 * Opens an SDL window with an OpenGL 3.3 core context and translates its events for the engine.
 * Open sets everything up; after that PollEvents drains SDL's queue through Handle, and Present
 * shows the finished frame. Handle sends pointers to the current EventSystem, keys and text to
 * Input, and focus, pause and quit to Engine and Application. Pointer positions are converted to
 * drawable pixels with y up, the units given to Screen. Once DisplayWatch reports the display
 * lost, polling, presenting and the destructor leave SDL alone.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <array>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/DisplayWatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

// Writes key only on a match, so the result must be checked before key is read.
bool KeyOf(SDL_Scancode code, Key& key) {
    // Positions, not letters: W/A/S/D stay where the fingers are on any keyboard layout.
    static constexpr std::array<std::pair<SDL_Scancode, Key>, 14> kKeys{
        {{SDL_SCANCODE_ESCAPE, Key::Escape},
         {SDL_SCANCODE_AC_BACK, Key::Escape},
         {SDL_SCANCODE_RETURN, Key::Return},
         {SDL_SCANCODE_BACKSPACE, Key::Backspace},
         {SDL_SCANCODE_SPACE, Key::Space},
         {SDL_SCANCODE_TAB, Key::Tab},
         {SDL_SCANCODE_LEFT, Key::LeftArrow},
         {SDL_SCANCODE_RIGHT, Key::RightArrow},
         {SDL_SCANCODE_UP, Key::UpArrow},
         {SDL_SCANCODE_DOWN, Key::DownArrow},
         {SDL_SCANCODE_W, Key::W},
         {SDL_SCANCODE_A, Key::A},
         {SDL_SCANCODE_S, Key::S},
         {SDL_SCANCODE_D, Key::D}}};
    for (const auto& [c, k] : kKeys)
        if (c == code) {
            key = k;
            return true;
        }
    return false;
}

}  // namespace

// Returns null with the reason in error when the display, the window or the context cannot be had.
// The order matters: the video driver is known only after SDL starts, and the swap interval needs
// a current context.
std::unique_ptr<Window> Window::Open(const WindowConfig& config, std::string& error) {
    // Touches arrive as touches and the mouse as the mouse, never one disguised as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // SDL falls back to drawing off screen when it finds no display; nobody would see that window, so it
    // counts as none unless it was asked for by name (SDL_VIDEODRIVER=offscreen).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // Compares the text of the names: a fallback to "dummy" with the variable unset is refused,
    // while "offscreen" asked for and obtained passes.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        error = "no display (set DISPLAY, or SDL_VIDEODRIVER=offscreen to draw without one)";
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    std::unique_ptr<Window> w(new Window());
    // No samples in the window's own surface: the renderer draws into a multisampled target of its own
    // (MultisampleTarget.h), much quicker to set up.
    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  config.width, config.height, flags);
    if (w->window_) w->context_ = SDL_GL_CreateContext(w->window_);
    // Without a window no context is attempted, so this one test covers both failures.
    if (!w->context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    DisplayWatch::Watch(w->window_);
    // vsync_ records what was obtained, not what was asked for: it stays false when the driver
    // refuses the interval.
    w->vsync_ = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!config.vsync) SDL_GL_SetSwapInterval(0);
    // Gives Screen its size now, so the first frame need not wait for a resize event.
    w->UpdateScreenSize();
    return w;
}

Window::~Window() {
    // A display that is gone cannot take the context and the window back; the process is ending anyway.
    if (DisplayWatch::Lost()) return;
    // The context goes first, while the window it was made for still exists.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Pixels, which can outnumber the window's own units on a high-density display, because Open
// allows high DPI.
Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::UpdateScreenSize() {
    Screen::SetSize(drawableSize());
}

// Scales window units to pixels and flips y. In an 800 x 600 window with 1600 x 1200 pixels, (100,
// 50) becomes (200, 1100). A window size of zero falls back to scale 1 rather than dividing by it.
Vec2 Window::ToScreen(float x, float y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Vec2 d = drawableSize();
    const float sx = w > 0 ? d.x / static_cast<float>(w) : 1, sy = h > 0 ? d.y / static_cast<float>(h) : 1;
    return {x * sx, d.y - y * sy};
}

// Maps SDL's finger id to a small pointer id that stays the same until the finger lifts. Only a
// press may claim a new one; an unknown finger otherwise gets -1.
int Window::FingerPointer(int64_t finger, bool press) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!press) return -1;
    // The lowest id not held by another finger (or the mouse), so the first finger is the primary pointer.
    int id = 0;
    // Checks each candidate against all held ids. With fingers on 0 and 2 the next gets 1; with
    // just the mouse button down, the first finger also gets 1.
    for (bool taken = true; taken;) {
        taken = id == 0 && mouseDown_;
        for (const auto& [f, used] : fingers_)
            taken = taken || used == id;
        if (taken) ++id;
    }
    fingers_[finger] = id;
    return id;
}

// Without a current EventSystem, mouse and touch events are dropped, while keys, text and window
// events still go through.
void Window::Handle(const SDL_Event& e) {
    EventSystem* pointers = EventSystem::Current();
    switch (e.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateScreenSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_FOCUS_LOST: {
                    const bool focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                    // Passes on changes only, so a repeated event does not notify the engine
                    // twice.
                    if (Application::isFocused() == focused) break;
                    Application::SetFocused(focused);
                    Engine::Get().SetFocus(focused);
                    break;
                }
                case SDL_WINDOWEVENT_MINIMIZED:
                    Engine::Get().SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    Engine::Get().SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    Application::Quit();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || !pointers) break;
            // Lets motion through below and keeps pointer id 0 from new fingers while the button
            // is held.
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            if (mouseDown_)
                pointers->QueuePointerDown(
                    ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            else
                pointers->QueuePointerUp(
                    ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            // Motion with no button held is dropped, so the EventSystem gets no hovering from
            // here.
            if (mouseDown_ && pointers)
                pointers->QueuePointerMove(
                    ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!pointers) break;
            const Vec2 d = drawableSize();
            // SDL gives touches as fractions of the window with y down, so they skip ToScreen:
            // (0.25, 0.25) on 1600 x 1200 pixels is (400, 900).
            const Vec2 at{e.tfinger.x * d.x, (1 - e.tfinger.y) * d.y};
            const int id = FingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            // A finger whose press was not taken up has no id, so its moves and its lift are
            // ignored.
            if (id < 0) break;
            if (e.type == SDL_FINGERDOWN) pointers->QueuePointerDown(at, id);
            if (e.type == SDL_FINGERMOTION) pointers->QueuePointerMove(at, id);
            if (e.type == SDL_FINGERUP) {
                pointers->QueuePointerUp(at, id);
                // Frees the id for the next finger, once the release has been queued under it.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key key;
            // Auto-repeat is skipped, so holding a key queues a single press. KeyOf must succeed
            // before key is used below.
            if (e.key.repeat || !KeyOf(e.key.keysym.scancode, key)) break;
            if (e.type == SDL_KEYDOWN)
                Input::QueueKeyDown(key);
            else
                Input::QueueKeyUp(key);
            keyboardStick_.OnKey(key, e.type == SDL_KEYDOWN);
            break;
        }
        // Typed text is UTF-8 and follows the keyboard layout, unlike the key positions above.
        case SDL_TEXTINPUT:
            Input::QueueText(e.text.text);
            break;
        default:
            break;
    }
}

void Window::PollEvents() {
    if (DisplayWatch::Lost()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Handle(e);
    // Runs after the queue is empty, so the stick takes in all of this poll's key changes at once.
    keyboardStick_.Update();
}

// Call it after the frame is drawn and any screenshot is read: the back buffer's contents are
// undefined after a swap.
void Window::Present() {
    if (DisplayWatch::Lost()) return;
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
