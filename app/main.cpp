// The game executable. With a display it will open a window; today it runs headless: a fixed 1/60 s
// frame as fast as the machine allows (or paced to the wall clock with --realtime).
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "adapters/DesktopServices.h"
#include "app/CommandLine.h"
#include "app/QuitSignals.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/SceneBuilders.h"
#include "game/services/logserver/socketio/Url.h"
#include "game/ui/home/Define.h"
#include "game/util/AppHelper.h"

namespace {

constexpr float kFrameSeconds = CommandLine::kFrameSeconds;

/// The address without its query, which may carry a token.
std::string RedactedAddress(const std::string& address) {
    auto url = game::socketio::Url::Parse(address);
    return url ? url.Value().Redacted() : std::string("(not a valid address)");
}

int Run(const CommandLine& args) {
    QuitSignals::Install();
    // Everything is read and checked before anything is written, so a refused start leaves nothing behind.
    std::string error;
    auto content = game::GameContent::Load(args.gameDataDir, error);
    if (content) {
        if (auto e = content->settings.Overlay(args.dataDir / "settings.json")) error = *e, content.reset();
    }
    if (!content) {
        std::cerr << "game: cannot start: " << error << "\n";
        return 1;
    }

    std::error_code ec;
    std::filesystem::create_directories(args.dataDir, ec);
    if (ec) {
        std::cerr << "game: cannot create the data folder " << args.dataDir << ": " << ec.message() << "\n";
        return 1;
    }
    const std::filesystem::path logFile = args.dataDir / "debug.log";
    if (std::string logError; !engine::Log::SetFile(logFile.string(), &logError))
        engine::Log::Warning("Cannot write the debug log " + logFile.string() + " (" + logError +
                             "); logging to standard error only");
    if (const int removed = engine::AtomicFile::RemoveStaleTemporaries(args.dataDir); removed > 0)
        engine::Log::Info("Removed " + std::to_string(removed) + " temporary files of interrupted saves");
    args.ApplyOverrides(content->settings);
    engine::Log::Info("Settings: log server " +
                      (content->settings.logServer.empty() ? std::string("off")
                                                           : RedactedAddress(content->settings.logServer)) +
                      ", admin password " + game::Settings::Presence(content->settings.adminPassword) +
                      ", ad keys " + game::Settings::Presence(content->settings.adAppKeyAndroid));

    const char* locale = std::getenv("LANG");
    engine::Application::Configure(
        {.systemLanguage = engine::Application::LanguageFromLocale(locale ? locale : ""),
         .dataPath = args.dataDir});
    game::AppHelper::SetStoreUrlPattern(content->settings.storeUrlPattern);
    engine::Preferences::Shared().Open(args.dataDir / "preferences.json");

    game::DesktopServices services(content->settings, args.dataDir, args.adFill);

    engine::Engine engine;
    engine::EventSystem pointerInput;
    engine::AudioSystem audio;  // headless: the null backend keeps playback state truthful
    engine.AddSystem(&services.ads);
    game::RegisterGameScenes(*content, services.ForScenes());
    engine::SceneManager::LoadScene("Init");

    if (!args.headless) std::cout << "There is no window build yet, so the game plays headless. ";
    if (args.frames)
        std::cout << "Playing headless for " << *args.frames << " frames";
    else
        std::cout << "Playing headless for " << args.seconds << " s of game time";
    std::cout << (args.realtime ? ", paced to the wall clock" : "") << "; data in " << args.dataDir.string()
              << std::endl;

    // Timing the start-up stops at the first stage frame, but never runs past a minute of game time.
    const long frames = args.untilStage ? 3600 : args.FrameCount();
    auto next = std::chrono::steady_clock::now();
    bool stageShown = false;
    for (long i = 0; i < frames && !engine::Application::quitRequested() && !QuitSignals::Received(); ++i) {
        engine.Step(kFrameSeconds);
        if (args.untilStage) {
            // The first frame of a stage scene is the one after the frame that activated it.
            if (stageShown) break;
            stageShown = engine.ActiveScene().GetName().starts_with(game::Define::SCENE_NAME::Game);
        }
        if (args.realtime) {
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(kFrameSeconds));
            std::this_thread::sleep_until(next);
        }
    }
    if (QuitSignals::Received())
        engine::Log::Info("Quitting on signal " + std::to_string(QuitSignals::Signal()) + " (" +
                          strsignal(QuitSignals::Signal()) + ")");
    // A desktop program has no other moment to save than its end: quitting counts as losing focus.
    engine::Application::SetFocused(false);
    engine.SetFocus(false);
    std::cout << "Stopped after " << engine::Time::frameCount() << " frames (" << engine::Time::time()
              << " s of game time)" << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    auto args = CommandLine::Parse(argc, argv, std::cerr);
    if (!args) return 2;
    if (args->showHelp) {
        CommandLine::PrintUsage(std::cout);
        return 0;
    }
    return Run(*args);
}
