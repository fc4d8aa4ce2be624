// What the game may ask of the application: identity, version, platform, language, data folder,
// opening a web address, quitting. The answers belong to the running engine: configure them once it is
// constructed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

class Application {
public:
    struct Config {
        std::string identifier = "com.studio.assassin";
        std::string version = "0.2.1";
        RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
        std::string systemLanguage = "English";
        std::filesystem::path dataPath{};
        bool launchBrowser = false;  ///< the window build opens addresses for real; headless only records
    };

    /// Package identifier, e.g. "com.studio.game".
    static const std::string& identifier() { return State().config.identifier; }
    /// Version text of the running build, e.g. "0.2.1".
    static const std::string& version() { return State().config.version; }
    static RuntimePlatform platform() { return State().config.platform; }
    static bool isMobilePlatform() {
        return platform() == RuntimePlatform::Android || platform() == RuntimePlatform::IPhonePlayer;
    }
    /// The device language by its English name ("English", "Vietnamese", "ChineseSimplified").
    static const std::string& systemLanguage() { return State().config.systemLanguage; }
    /// Per-user folder where the game keeps its files; exists once the application has started.
    static const std::filesystem::path& persistentDataPath() { return State().config.dataPath; }
    static bool isFocused() { return State().focused; }

    /// Opens a web address in the user's browser. Only http(s) addresses are opened; every request is
    /// remembered so headless runs and tests can see it.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& openedUrls() { return State().openedUrls; }
    /// Asks the application loop to stop after this frame.
    static void Quit() { State().quitRequested = true; }
    static bool quitRequested() { return State().quitRequested; }

    /// Set once at start-up, right after the engine is constructed (and by tests). Until then the
    /// defaults above apply.
    static void Configure(Config config);
    static void SetFocused(bool focused) { State().focused = focused; }
    /// Whether OpenURL hands addresses to the desktop's opener (a window build with a display) or only
    /// records them (headless runs and tests).
    static void SetLaunchBrowser(bool launch) { State().config.launchBrowser = launch; }
    /// The language name of a POSIX locale such as "vi_VN.UTF-8" ("English" when unknown).
    static std::string LanguageFromLocale(const std::string& locale);

private:
    struct StateData {
        Config config;
        bool focused = true;
        bool quitRequested = false;
        std::vector<std::string> openedUrls;
    };
    /// The running engine's.
    static StateData& State();
};

}  // namespace engine
