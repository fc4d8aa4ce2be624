// Xlib ends the process, with no chance to save, when its connection to the display breaks (the X server
// went away, another client killed ours) and when a request names a window that another client destroyed.
// Watching the window's display turns both into a lost display: the run then ends as a closed window does,
// through the usual quit path and its save, and nothing more is asked of the display.
#pragma once

struct SDL_Window;

namespace engine {

class DisplayWatch {
public:
    /// Starts watching the display and the window of `window`; nothing on a video driver other than X11.
    static void Watch(SDL_Window* window);
    /// The display connection broke or the watched window was destroyed from outside.
    static bool Lost();
};

}  // namespace engine
