// The game executable. With a display (and the window build) it opens a portrait window, renders and
// plays sound, paced to the wall clock; without one, or with --headless, it runs headless: a fixed 1/60 s
// frame as fast as the machine allows (or held to a multiple of the wall clock with --speed X; --realtime
// is --speed 1).
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "adapters/DesktopServices.h"
#include "adapters/SimulatedAdOverlay.h"
#include "app/BotRun.h"
#include "app/CommandLine.h"
#include "app/QuitSignals.h"
#include "app/ScreenDirector.h"
#include "app/TesterSwitches.h"
#include "app/WallClockPacer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/LateDeviceBackend.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/net/Url.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Define.h"
#include "game/gameplay/GameplaySystems.h"
#include "game/scenes/SceneBuilders.h"
#include "game/services/remoteconfig/AppHelper.h"
#if GAME_WINDOW
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/render/FrameFigures.h"
#include "engine/render/FramePacer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#endif

namespace {

constexpr float kFrameSeconds = CommandLine::kFrameSeconds;

/// The address without its query, which may carry a token.
std::string RedactedAddress(const std::string& address) {
    auto url = engine::net::Url::Parse(address);
    return url ? url.Value().Redacted() : std::string("(not a valid address)");
}

bool IsFirstStageFrame(engine::Engine& engine, bool& stageShown) {
    // The first frame of a stage scene is the one after the frame that activated it.
    if (stageShown) return true;
    stageShown = engine.ActiveScene().GetName().starts_with(game::Define::SCENE_NAME::Game);
    return false;
}

#if GAME_WINDOW
/// The window's loop: real frame times (fixed 1/60 s ones with --frames, so a screenshot is the same on
/// every run), until the window closes, the length asked for has passed, the bot (if it plays) is done or
/// the screen asked for has settled. Returns the exit status.
int RunWindow(engine::Engine& engine, engine::Window& window, engine::Renderer& renderer,
              engine::LateDeviceBackend& sound, const CommandLine& args, BotSession* bot,
              const ScreenDirector* director, std::chrono::steady_clock::time_point processStart) {
    std::cout << "Playing in a window" << (args.lengthGiven || bot ? "" : " until it is closed")
              << "; data in " << args.dataDir.string() << std::endl;
    engine::FramePacer pacer;
    const bool fixed = args.frames.has_value();
    bool stageShown = false;
    // The renderer's figures, over the frames of stage scenes once their first half second has passed
    // (glyphs baked, meshes uploaded).
    engine::FrameFigures figures;
    int stageFrames = 0;
    QuitSignals::FramesBegin();
    for (long frame = 1; !QuitSignals::QuitWanted() && !(bot && bot->Done()); ++frame) {
        const float dt = pacer.BeginFrame();
        window.PollEvents();
        engine.Step(fixed ? kFrameSeconds : dt);
        if (bot) bot->AfterFrame(frame);
        const bool last = (fixed && frame >= *args.frames) ||
                          (args.lengthGiven && !fixed && engine::Time::time() >= args.seconds) ||
                          (args.untilStage && IsFirstStageFrame(engine, stageShown)) ||
                          (director && director->Done());
        std::string error;
        if (last && !args.screenshot.empty() && !renderer.SaveScreenshot(args.screenshot, error))
            std::cerr << "game: " << error << "\n";
        window.Present();
        if (args.stats && frame == 1)
            std::cout << "first frame on screen after "
                      << std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                   processStart)
                             .count()
                      << " ms" << std::endl;
        if (!sound.Settled()) {
            std::unique_ptr<engine::SdlMixerBackend> device = engine::SdlMixerBackend::Open(error);
            if (!device) std::cout << "No sound: " << error << "; playing silent." << std::endl;
            sound.Adopt(std::move(device));
        }
        stageFrames =
            engine.ActiveScene().GetName().starts_with(game::Define::SCENE_NAME::Game) ? stageFrames + 1 : 0;
        if (args.stats && stageFrames > 30) figures.Count(renderer.stats());
        if (last) break;
        if (!window.vsync()) pacer.EndFrame();
    }
    if (args.stats) figures.Print(std::cout);
    return bot ? bot->Finish() : 0;
}
#endif

/// Levels the bot plays when the game starts without a display and without a length or a bot option.
constexpr int kLevelsPlayedWithoutDisplay = 3;

/// Every run ends here. A desktop program has no other moment to save than its end: quitting counts as
/// losing focus.
int Stop(engine::Engine& engine, int status) {
    if (QuitSignals::Received())
        engine::Log::Info("Quitting on signal " + std::to_string(QuitSignals::Signal()) + " (" +
                          strsignal(QuitSignals::Signal()) + ")");
    engine::Application::SetFocused(false);
    engine.SetFocus(false);
    std::cout << "Stopped after " << engine::Time::frameCount() << " frames (" << engine::Time::time()
              << " s of game time)" << std::endl;
    return status;
}

int Run(const CommandLine& args, const BotOptions& botAsked,
        std::chrono::steady_clock::time_point processStart) {
    QuitSignals::Install();
    // The terminal is for the player and the bot's progress; the file keeps the rest.
    engine::Log::SetConsoleMinLevel(args.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    // Everything is read and checked before anything is written, so a refused start leaves nothing behind.
    auto content = game::GameContent::Load(args.gameDataDir);
    if (content) {
        if (const engine::Result<> overlaid = content->settings.Overlay(args.dataDir / "settings.json");
            !overlaid)
            content = engine::Result<game::GameContent>::Fail(overlaid.Error());
    }
    if (!content) {
        std::cerr << "game: cannot start: " << content.Error() << "\n";
        return 1;
    }
    std::vector<int> levelCounts;
    for (const auto& stage : content->stages.stages)
        levelCounts.push_back(static_cast<int>(stage.size()));
    if (!botAsked.FromIsShipped(levelCounts, std::cerr)) return 2;
    TesterSwitches switches{.showFps = args.showFps};
    if (!args.level.empty()) {
        const engine::Result<LevelJump> jump = LevelJump::Parse(args.level, levelCounts);
        if (!jump) {
            std::cerr << "game: " << jump.Error() << "\n";
            return 2;
        }
        switches.level = *jump;
    }

    std::error_code ec;
    std::filesystem::create_directories(args.dataDir, ec);
    if (ec) {
        std::cerr << "game: cannot create the data folder " << args.dataDir << ": " << ec.message() << "\n";
        return 1;
    }
    // Held until the process ends, before anything in the folder is read or written.
    const engine::Result<engine::FolderLock> folderLock = engine::FolderLock::Acquire(args.dataDir);
    if (!folderLock) {
        std::cerr << "game: cannot start: " << folderLock.Error()
                  << " (one game per data folder: quit the other one, "
                     "or give this one its own --data-dir)\n";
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

    game::DesktopServices services(content->settings, args.dataDir, args.adFill, args.seed);

    // The application's answers and the stored preferences belong to the engine: set them up first thing.
    engine::Engine engine;
    const char* locale = std::getenv("LANG");
    engine::Application::Configure(
        {.systemLanguage = engine::Application::LanguageFromLocale(locale ? locale : ""),
         .dataPath = args.dataDir});
    game::AppHelper::SetStoreUrlPattern(content->settings.storeUrlPattern);
    engine::Preferences::Shared().Open(args.dataDir / "preferences.json");
    engine::EventSystem pointerInput;
    // Headless too, so that the camera's world-to-screen projection answers without a window.
    engine::GraphicsSystem graphics;
    // The physics world and the navigation agents of the levels.
    game::GameplaySystems gameplay;
    // Headless, the null backend keeps playback state truthful; in a window the device joins after the first
    // frame is on screen.
    auto sound = std::make_unique<engine::LateDeviceBackend>();
    engine::LateDeviceBackend& lateDevice = *sound;
#if GAME_WINDOW
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    if (!args.headless) {
        std::string error;
        window = engine::Window::Open({}, error);
        if (window) {
            renderer = std::make_unique<engine::Renderer>();
            if (!renderer->Init(error)) {
                std::cerr << "game: cannot draw in the window: " << error << "\n";
                return 1;
            }
        } else {
            std::cout << "No window: " << error << "; the game plays headless. ";
        }
    }
    const bool noWindow = !args.headless && !window;
#else
    const bool noWindow = !args.headless;
    if (noWindow) std::cout << "This build has no window (GAME_WINDOW=OFF), so the game plays headless. ";
#endif
    // Started with no display and no length, the game shows itself played: the bot takes the stick for a
    // few levels instead of five empty seconds.
    BotOptions bot = botAsked;
    if (noWindow && !bot.Wanted() && !args.lengthGiven && !args.screen) {
        bot.autoplay = true;
        bot.levels = kLevelsPlayedWithoutDisplay;
        std::cout
            << "With no display and no length asked, the bot takes the stick (--seconds S plays without "
               "it).\n";
    }
    engine::AudioSystem audio(std::move(sound));
    services.AddSystemsTo(engine);
    // The ad network's full-screen overlay; in a window a shown ad waits for the player's close.
    const game::SimulatedAdOverlay* overlay = game::SimulatedAdOverlay::Create(services.ads);
#if GAME_WINDOW
    services.ads.SetHoldAtEnd(window != nullptr);
#endif
    game::RegisterGameScenes(*content, services.Bundle(), args.seed);
    if (switches.Any()) switches.InstallIntoBoot();
    engine::SceneManager::LoadScene("Init");
    ScreenDirector* director = nullptr;
    if (args.screen) {
        director = engine::GameObject::Create("ScreenDirector")->AddComponent<ScreenDirector>();
        director->screen = *args.screen;
        director->overlay = overlay;
    }

#if GAME_WINDOW
    if (window) {
        std::optional<BotSession> pilot;
        if (bot.Wanted()) pilot.emplace(bot, levelCounts);
        return Stop(engine, RunWindow(engine, *window, *renderer, lateDevice, args, pilot ? &*pilot : nullptr,
                                      director, processStart));
    }
#endif
    if (bot.Wanted()) return Stop(engine, RunBot(engine, bot, levelCounts, args.speed));
    if (!args.screenshot.empty()) std::cout << "(--screenshot needs a window; none is written.) ";
    if (args.screen)
        std::cout << "Playing headless until the screen has settled";
    else if (args.frames)
        std::cout << "Playing headless for " << *args.frames << " frames";
    else
        std::cout << "Playing headless for " << args.seconds << " s of game time";
    if (args.speed == 1)
        std::cout << ", paced to the wall clock";
    else if (args.speed > 0)
        std::cout << ", at " << args.speed << " times the wall clock";
    std::cout << "; data in " << args.dataDir.string() << std::endl;

    // Timing the start-up stops at the first stage frame, but never runs past a minute of game time.
    const long frames = args.untilStage || args.screen ? 3600 : args.FrameCount();
    WallClockPacer pacer(args.speed);
    bool stageShown = false;
    QuitSignals::FramesBegin();
    for (long i = 0; i < frames && !QuitSignals::QuitWanted(); ++i) {
        engine.Step(kFrameSeconds);
        if (args.untilStage && IsFirstStageFrame(engine, stageShown)) break;
        if (director && director->Done()) break;
        pacer.Wait(kFrameSeconds);
    }
    return Stop(engine, 0);
}

}  // namespace

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    auto bot = BotOptions::Take(argc, argv, std::cerr);
    if (!bot) return 2;
    auto args = CommandLine::Parse(argc, argv, std::cerr);
    if (!args) return 2;
    if (args->showHelp) {
        CommandLine::PrintUsage(std::cout);
        BotOptions::PrintUsage(std::cout);
        return 0;
    }
    return Run(*args, *bot, processStart);
}
