// The desktop window: a portrait SDL2 window with an OpenGL 3.3 core context, and the bridge from the
// device's events to the engine. Once per frame, before the engine steps, PollEvents hands over
//
//   mouse (left button) and touch   -> EventSystem pointer presses, moves and releases (screen
//                                      pixels, origin bottom-left; each finger its own pointer id)
//   W/A/S/D, arrows, Escape, ...    -> Input key downs and ups (Escape is the phone's back key)
//   W/A/S/D, arrows                 -> also a finger on the on-screen stick (see KeyboardStick.h)
//   typed text                      -> Input text
//   focus lost / gained             -> the application losing / gaining focus (records are saved)
//   minimised / restored            -> the application paused / resumed
//   window closed                   -> Application::Quit
//   display or window gone          -> Application::Quit, and the display is left alone (DisplayWatch.h)
//   resized                         -> the screen size the canvas and the camera use
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/render/KeyboardStick.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowConfig {
    std::string title = "Assassin";
    /// Window points; portrait by default, like the phone the game is made for.
    int width = 540;
    int height = 960;
    bool resizable = true;
    /// Wait for the display on present; without it (or where the display cannot), the frame pacer sleeps.
    bool vsync = true;
};

class Window {
public:
    /// Opens the window and makes its context current; nullptr with `error` when there is no display or
    /// no OpenGL 3.3 core profile.
    static std::unique_ptr<Window> Open(const WindowConfig& config, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Hands the events that arrived since the last call to the engine (see the table above).
    void PollEvents();
    /// Shows the frame drawn since the last call.
    void Present();
    /// Pixels of the drawing surface (more than the window's points on a high-density display).
    Vec2 drawableSize() const;
    /// Presenting waits for the display.
    bool vsync() const { return vsync_; }

private:
    Window() = default;
    void Handle(const SDL_Event& event);
    void UpdateScreenSize();
    Vec2 ToScreen(float windowX, float windowY) const;
    int FingerPointer(int64_t finger, bool press);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    bool mouseDown_ = false;
    std::map<int64_t, int> fingers_;
    KeyboardStick keyboardStick_;
};

}  // namespace engine
