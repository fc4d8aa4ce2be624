// The game's window taken away by another X client, as a window manager's "kill" or a crashed session
// does: the run ends as a closed window does, exit 0 with the records saved, instead of Xlib ending the
// process on the spot.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "render/DisplayRequired.h"

// Last: Xlib's macros (None, Bool, Status) would rename what the headers above declare.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The top-level window whose _NET_WM_PID is `pid`, or 0.
::Window WindowOf(Display* display, pid_t pid) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None) return 0;
    ::Window root = 0, parent = 0, found = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                               &items, &after, &value) == Success &&
            value && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(value)) == pid)
            found = children[i];
        if (value) XFree(value);
    }
    if (children) XFree(children);
    return found;
}

TEST(DisplayLossTest, AWindowTakenAwayByAnotherClientEndsTheRunWithTheSave) {
    if (rendertest::RanUnderXvfb()) return;
    Display* display = XOpenDisplay(nullptr);
    if (!display) SKIP_WITHOUT_DISPLAY(rendertest::kNoDisplayToRenderUnder);
    // Windows come and go while the scan reads them (the last case's game closing); a property read of
    // one just gone is no failure of the test, but Xlib's default handler would end this process.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    struct Case {
        const char* name;
        void (*takeAway)(Display*, ::Window);
    };
    const Case cases[] = {
        {"the window destroyed", [](Display* d, ::Window w) { XDestroyWindow(d, w); }},
        {"the game's connection killed", [](Display* d, ::Window w) { XKillClient(d, w); }},
    };
    const fs::path dir = fs::temp_directory_path() / ("display-loss-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string exe = GAME_EXECUTABLE, flag = "--data-dir", folder = dir.string();
        char* argv[] = {exe.data(), flag.data(), folder.data(), nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        ASSERT_EQ(posix_spawn(&pid, GAME_EXECUTABLE, &quiet, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&quiet);

        // Taken away once it plays: its window is up and the first visit has been reported.
        ::Window window = 0;
        for (const auto deadline = Clock::now() + std::chrono::seconds(60);
             Clock::now() < deadline &&
             !(window && ReadText(dir / "analytics.jsonl").find("game_prepare") != std::string::npos);
             std::this_thread::sleep_for(std::chrono::milliseconds(50)))
            window = window ? window : WindowOf(display, pid);
        ASSERT_NE(window, 0u) << "the game's window never showed";
        ASSERT_FALSE(fs::exists(dir / "RmlsZVVzZXJEYXRh.data")) << "the progress is saved only at the end";
        c.takeAway(display, window);
        XSync(display, False);

        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        EXPECT_TRUE(fs::exists(dir / "RmlsZVVzZXJEYXRh.data")) << "the quit save was written";
        EXPECT_NE(ReadText(dir / "debug.log").find("The display is gone"), std::string::npos);
    }
    XCloseDisplay(display);
    fs::remove_all(dir);
}

}  // namespace
