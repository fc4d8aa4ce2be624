/*
 * Keeps the application's answers in a StateData that belongs to the running engine, so Configure,
 * OpenURL and the header's accessors all need an engine to exist. OpenURL records an accepted
 * address first and starts the desktop's opener only when launchBrowser is set.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <map>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"

extern char** environ;

namespace engine {

Application::StateData& Application::State() {
    return Engine::Get().State<StateData>();
}

// Also clears a pending quit and the recorded addresses, so nothing asked for before the call
// carries over.
void Application::Configure(Config config) {
    StateData& s = State();
    s.config = std::move(config);
    s.focused = true;
    s.quitRequested = false;
    s.openedUrls.clear();
}

void Application::OpenURL(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::Warning("OpenURL refused an address that is not http(s)");
        return;
    }
    State().openedUrls.push_back(url);
    Log::Info("OpenURL " + url);
    if (!State().config.launchBrowser) return;
    // The address goes to xdg-open as one argument, never through a shell.
    pid_t pid;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        Log::Warning("OpenURL: xdg-open is not available");
        return;
    }
    waitpid(pid, nullptr, WNOHANG);
}

std::string Application::LanguageFromLocale(const std::string& locale) {
    static const std::map<std::string, std::string> names = {
        {"en", "English"},    {"vi", "Vietnamese"},        {"fr", "French"},  {"de", "German"},
        {"es", "Spanish"},    {"pt", "Portuguese"},        {"ru", "Russian"}, {"ja", "Japanese"},
        {"ko", "Korean"},     {"zh", "ChineseSimplified"}, {"it", "Italian"}, {"th", "Thai"},
        {"id", "Indonesian"}, {"tr", "Turkish"},           {"ar", "Arabic"},
    };
    // "vi_VN.UTF-8" is looked up as "vi" and gives "Vietnamese"; "C" or an empty locale matches no
    // key and gives "English".
    auto it = names.find(locale.substr(0, 2));
    return it == names.end() ? "English" : it->second;
}

}  // namespace engine
