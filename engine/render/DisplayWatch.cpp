/*
 * Turns the loss of the X11 window or connection into an orderly quit. Watch records both and
 * installs Xlib handlers, which later report through MarkLost; Lost reads the flag it sets in
 * gWatched. Under another window system Watch installs nothing.
 */
#include "engine/render/DisplayWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {

// Xlib's handlers are plain functions, and there is one game window per process.
struct Watched {
    Display* display = nullptr;
    ::Window window = 0;
    XErrorHandler previousErrorHandler = nullptr;
    std::atomic<bool> lost{false};
};
Watched gWatched;

void MarkLost(const char* why) {
    // The exchange lets only the first report log and quit, however many errors follow.
    if (gWatched.lost.exchange(true)) return;
    Log::Warning(std::string("The display is gone (") + why + "); saving and quitting");
    Application::Quit();
}

int OnError(Display* display, XErrorEvent* error) {
    const bool aboutOurWindow = display == gWatched.display && error->resourceid == gWatched.window &&
                                (error->error_code == BadWindow || error->error_code == BadDrawable);
    // Once the window is lost, further errors of any kind are swallowed; before that, unrelated
    // ones go to the previous handler.
    if (aboutOurWindow || gWatched.lost) {
        MarkLost("the window was destroyed");
        return 0;
    }
    return gWatched.previousErrorHandler ? gWatched.previousErrorHandler(display, error) : 0;
}

int OnConnectionBroken(Display*) {
    MarkLost("the connection to the X server broke");
    return 0;
}

// Returning, instead of Xlib's exit(1), leaves the connection marked dead: later requests return at once.
void OnConnectionBrokenExit(Display*, void*) {}

}  // namespace

void DisplayWatch::Watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before the query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // Set before the handlers, since OnError compares against them.
    gWatched.display = info.info.x11.display;
    gWatched.window = info.info.x11.window;
    gWatched.previousErrorHandler = XSetErrorHandler(OnError);
    XSetIOErrorHandler(OnConnectionBroken);
    XSetIOErrorExitHandler(gWatched.display, OnConnectionBrokenExit, nullptr);
}

bool DisplayWatch::Lost() {
    return gWatched.lost;
}

}  // namespace engine
