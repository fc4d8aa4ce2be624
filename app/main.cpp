// The game executable. With a display (and the window build) it opens a portrait window, renders and
// plays sound, paced to the wall clock; without one, or with --headless, it runs headless: a fixed 1/60 s
// frame as fast as the machine allows (or held to a multiple of the wall clock with --speed X; --realtime
// is --speed 1). Either way one frame loop plays the run (FrameLoop.h); this file only assembles it.
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "adapters/DesktopServices.h"
#include "adapters/SimulatedAdOverlay.h"
#include "app/BotRun.h"
#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/QuitSignals.h"
#include "app/TesterSwitches.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/LateDeviceBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Result.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/net/Url.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "game/bot/ScreenDirector.h"
#include "game/core/CalendarClock.h"
#include "game/gameplay/GameplaySystems.h"
#include "game/scenes/SceneBuilders.h"
#include "game/services/remoteconfig/AppHelper.h"
#include "game/util/LocalizationUtils.h"
#include "game/visuals/IconLooks.h"
#if GAME_WINDOW
#include "app/WindowView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#endif

namespace {

/// Levels the bot plays when the game starts without a display and without a length or a bot option.
constexpr int kLevelsPlayedWithoutDisplay = 3;

/// The address without its query, which may carry a token.
std::string RedactedAddress(const std::string& address) {
    auto url = engine::net::Url::Parse(address);
    return url ? url.Value().Redacted() : std::string("(not a valid address)");
}

/// The game's data with the player's settings over it. Everything is read and checked before anything
/// is written, so a refused start leaves nothing behind.
engine::Result<game::GameContent> LoadContent(const CommandLine& args) {
    engine::Result<game::GameContent> content = game::GameContent::Load(args.gameDataDir);
    if (!content) return content;
    if (const engine::Result<> overlaid = content->settings.Overlay(args.dataDir / "settings.json");
        !overlaid)
        return engine::Result<game::GameContent>::Fail(overlaid.Error());
    return content;
}

/// The number of levels of each stage.
std::vector<int> LevelCounts(const game::StageList& stages) {
    std::vector<int> counts;
    for (const auto& stage : stages.stages)
        counts.push_back(static_cast<int>(stage.size()));
    return counts;
}

/// The tester's switches of the command line, its level jump checked against the shipped levels.
engine::Result<TesterSwitches> TesterSwitchesOf(const CommandLine& args,
                                                const std::vector<int>& levelCounts) {
    TesterSwitches switches{.showFps = args.showFps};
    if (args.level.empty()) return engine::Result<TesterSwitches>::Of(switches);
    const engine::Result<LevelJump> jump = LevelJump::Parse(args.level, levelCounts);
    if (!jump) return engine::Result<TesterSwitches>::Fail(jump.Error());
    switches.level = *jump;
    return engine::Result<TesterSwitches>::Of(switches);
}

/// The data folder made and this game's alone (the lock, held until the process ends, comes before
/// anything in the folder is read or written), the debug log opened in it, and what interrupted saves
/// left there removed.
engine::Result<engine::FolderLock> ClaimDataFolder(const std::filesystem::path& dataDir) {
    using Claimed = engine::Result<engine::FolderLock>;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::ostringstream why;
        why << "cannot create the data folder " << dataDir << ": " << ec.message();
        return Claimed::Fail(why.str());
    }
    Claimed lock = engine::FolderLock::Acquire(dataDir);
    if (!lock)
        return Claimed::Fail(
            "cannot start: " + lock.Error() +
            " (one game per data folder: quit the other one, or give this one its own --data-dir)");
    const std::filesystem::path logFile = dataDir / "debug.log";
    if (std::string logError; !engine::Log::SetFile(logFile.string(), &logError))
        engine::Log::Warning("Cannot write the debug log " + logFile.string() + " (" + logError +
                             "); logging to standard error only");
    if (const int removed = engine::AtomicFile::RemoveStaleTemporaries(dataDir); removed > 0)
        engine::Log::Info("Removed " + std::to_string(removed) + " temporary files of interrupted saves");
    return lock;
}

/// The navigation meshes' cache, with what interrupted stores left there removed (other games may share
/// the folder: only temporaries of processes that no longer run go).
engine::NavMeshCache MeshCacheIn(const std::filesystem::path& cacheDir) {
    const std::filesystem::path folder = cacheDir / "navmesh";
    engine::AtomicFile::RemoveStaleTemporaries(folder);
    return engine::NavMeshCache(folder);
}

/// What the run was set up with; secrets only as "set" or "not set".
void LogSettings(const game::Settings& settings) {
    engine::Log::Info(
        "Settings: log server " +
        (settings.logServer.empty() ? std::string("off") : RedactedAddress(settings.logServer)) +
        ", admin password " + game::Settings::Presence(settings.adminPassword) + ", ad keys " +
        game::Settings::Presence(settings.adAppKeyAndroid));
}

/// The desktop's language setting for messages, in the order POSIX gives them weight.
std::string DesktopLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "";
}

/// The --language asked for, spelt as the text table spells it; refused when the table lacks it.
engine::Result<std::string> ChosenLanguage(const CommandLine& args, const std::string& texts) {
    if (args.language.empty()) return engine::Result<std::string>::Of("");
    const std::vector<std::string> languages = game::LocalizationUtils::LanguagesOf(texts);
    if (std::string found = game::LocalizationUtils::Find(languages, args.language); !found.empty())
        return engine::Result<std::string>::Of(std::move(found));
    std::string known;
    for (const std::string& language : languages)
        known += (known.empty() ? "" : ", ") + language;
    return engine::Result<std::string>::Fail("--language " + args.language + ": the texts are in " + known);
}

/// The application's answers and the stored preferences belong to the engine: set up first thing.
void ConfigureApplication(const CommandLine& args, const game::Settings& settings,
                          const std::string& language) {
    engine::Application::Configure(
        {.systemLanguage = engine::Application::LanguageFromLocale(DesktopLocale()),
         .dataPath = args.dataDir});
    game::LocalizationUtils::ChooseForRun(language);
    game::AppHelper::SetStoreUrlPattern(settings.storeUrlPattern);
    engine::Preferences::Shared().Open(args.dataDir / "preferences.json");
}

/// The calendar's clock: from the tester's --clock on; the device's own in a window or a run held to the
/// wall clock; otherwise the simulated clock's fixed start, so that a headless run's days repeat.
void ChooseCalendarClock(const CommandLine& args, bool inWindow) {
    if (args.clock)
        game::CalendarClock::Use(game::CalendarClock::Simulated(*args.clock));
    else if (inWindow || args.speed == 1)
        game::CalendarClock::Use(game::CalendarClock::System());
}

/// The engine systems of every run, window or not.
struct RunSystems {
    engine::EventSystem pointerInput;
    /// Headless too, so that the camera's world-to-screen projection answers without a window.
    engine::GraphicsSystem graphics;
    /// The physics world and the navigation agents of the levels.
    game::GameplaySystems gameplay;
};

#if GAME_WINDOW
struct GameWindow {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
};

/// The window and its renderer; none when headless was asked for or there is no display (said so).
/// Refused when the window opens but cannot be drawn in.
engine::Result<GameWindow> OpenWindow(const CommandLine& args) {
    GameWindow opened;
    if (args.headless) return engine::Result<GameWindow>::Of(std::move(opened));
    std::string error;
    opened.window = engine::Window::Open({}, error);
    if (!opened.window) {
        std::cout << "No window: " << error << "; the game plays headless. ";
        return engine::Result<GameWindow>::Of(std::move(opened));
    }
    opened.renderer = std::make_unique<engine::Renderer>();
    if (!opened.renderer->Init(error)) return engine::Result<GameWindow>::Fail(error);
    return engine::Result<GameWindow>::Of(std::move(opened));
}
#endif

/// The bot asked for; started with no display and no length, the game shows itself played: the bot
/// takes the stick for a few levels instead of five empty seconds.
BotOptions BotFor(const CommandLine& args, const BotOptions& asked, bool noWindow) {
    BotOptions bot = asked;
    if (noWindow && !bot.Wanted() && !args.lengthGiven && !args.screen) {
        bot.autoplay = true;
        bot.levels = kLevelsPlayedWithoutDisplay;
        std::cout
            << "With no display and no length asked, the bot takes the stick (--seconds S plays without "
               "it).\n";
    }
    return bot;
}

/// The game's scenes registered (with the tester's switches in the boot) and the start-up scene loaded.
void StartGame(const game::GameContent& content, game::DesktopServices& services, uint64_t seed,
               const TesterSwitches& switches) {
    game::RegisterGameScenes(content, services.Bundle(), seed);
    if (switches.Any()) switches.InstallIntoBoot();
    engine::SceneManager::LoadScene("Init");
}

/// --screen: the director that takes the run there, closing ended ads of `overlay` on its way.
game::ScreenDirector* DirectScreen(const CommandLine& args, const game::SimulatedAdOverlay* overlay,
                                   const game::Settings& settings) {
    if (!args.screen) return nullptr;
    auto* director = engine::GameObject::Create("ScreenDirector")->AddComponent<game::ScreenDirector>();
    director->screen = *args.screen;
    // Only the console's own screen types it, as a tester would.
    if (director->screen == game::ScreenDirector::Screen::Admin)
        director->adminPassword = settings.adminPassword;
    director->endedAdClose = [overlay] { return overlay ? overlay->EndedAdClose() : nullptr; };
    return director;
}

#if GAME_WINDOW
/// A window plays until it is closed, unless a length, the first stage frame or a screen is asked for.
RunEnd WindowRunEnd(const CommandLine& args, const game::ScreenDirector* director, BotSession* bot) {
    RunEnd end;
    if (args.frames)
        end.frames = args.frames;
    else if (args.lengthGiven)
        end.seconds = args.seconds;
    end.firstStageFrame = args.untilStage;
    end.director = director;
    end.bot = bot;
    return end;
}
#endif

/// Headless, the bot plays until its levels are done or the length asked for has passed, whichever comes
/// first; without it the run lasts its length, or (for the first stage frame or a screen) at most a minute
/// of game time.
RunEnd HeadlessRunEnd(const CommandLine& args, const game::ScreenDirector* director, BotSession* bot) {
    RunEnd end;
    end.bot = bot;
    if (bot) {
        if (args.lengthGiven) end.frames = args.FrameCount();
        return end;
    }
    end.frames = args.untilStage || args.screen ? 3600 : args.FrameCount();
    end.firstStageFrame = args.untilStage;
    end.director = director;
    return end;
}

void AnnounceHeadless(const CommandLine& args) {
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
}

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

#ifdef GAME_WINDOW_EXECUTABLE
/// The window build's program, beside this one, takes the run over (the same process and command line):
/// only it maps SDL and OpenGL, so a headless start loads neither. Returns, saying why, when it cannot.
std::string HandOverToWindowProgram(char** argv) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = argv[0];
    const std::filesystem::path program = self.parent_path() / GAME_WINDOW_EXECUTABLE;
    ::execv(program.c_str(), argv);
    return "cannot start the window build's " + program.string() + " (" + std::strerror(errno) + ")";
}
#endif

/// `noWindowWhy`: why a build without the window plays headless when a window was not refused.
int Run(const CommandLine& args, const BotOptions& botAsked,
        std::chrono::steady_clock::time_point processStart, const std::string& noWindowWhy) {
    QuitSignals::Install();
    // The terminal is for the player and the bot's progress; the file keeps the rest.
    engine::Log::SetConsoleMinLevel(args.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    engine::Result<game::GameContent> content = LoadContent(args);
    if (!content) {
        std::cerr << "game: cannot start: " << content.Error() << "\n";
        return 1;
    }
    const std::vector<int> levelCounts = LevelCounts(content->stages);
    if (!botAsked.FromIsShipped(levelCounts, std::cerr)) return 2;
    const engine::Result<TesterSwitches> switches = TesterSwitchesOf(args, levelCounts);
    if (!switches) {
        std::cerr << "game: " << switches.Error() << "\n";
        return 2;
    }
    const engine::Result<std::string> language = ChosenLanguage(args, content->texts);
    if (!language) {
        std::cerr << "game: " << language.Error() << "\n";
        return 2;
    }
    const engine::Result<engine::FolderLock> dataFolder = ClaimDataFolder(args.dataDir);
    if (!dataFolder) {
        std::cerr << "game: " << dataFolder.Error() << "\n";
        return 1;
    }
    args.ApplyOverrides(content->settings);
    LogSettings(content->settings);
    game::DesktopServices services(content->settings, args.dataDir, args.adFill, args.seed);

    engine::Engine engine;
    ConfigureApplication(args, content->settings, *language);
    RunSystems systems;
    systems.gameplay.navigation().SetMeshCache(MeshCacheIn(args.cacheDir));
    // Headless, the null backend keeps playback state truthful; in a window the device joins after the first
    // frame is on screen.
    auto sound = std::make_unique<engine::LateDeviceBackend>();
    engine::LateDeviceBackend& lateDevice = *sound;
#if GAME_WINDOW
    engine::Result<GameWindow> window = OpenWindow(args);
    if (!window) {
        std::cerr << "game: cannot draw in the window: " << window.Error() << "\n";
        return 1;
    }
    if (window->renderer)
        window->renderer->SetIcons(game::IconLooks::Build(content->catalogue, content->guns,
                                                          content->stages.BossKinds(content->enemyKinds),
                                                          content->themes));
    const bool noWindow = !args.headless && !window->window;
    (void)noWindowWhy;  // the window's own refusal says why
#else
    const bool noWindow = !args.headless;
    if (noWindow) std::cout << "No window: " << noWindowWhy << "; the game plays headless. ";
#endif
    const BotOptions bot = BotFor(args, botAsked, noWindow);
#if GAME_WINDOW
    // A player at a window may follow the store link; a headless run, the bot and a screenshot only
    // record it.
    engine::Application::SetLaunchBrowser(window->window && !bot.Wanted() && !args.screen);
    ChooseCalendarClock(args, window->window != nullptr);
#else
    ChooseCalendarClock(args, false);
#endif
    engine::AudioSystem audio(std::move(sound));
    services.AddSystemsTo(engine);
    // The ad network's full-screen overlay; in a window a shown ad waits for the player's close.
    const game::SimulatedAdOverlay* overlay = game::SimulatedAdOverlay::Create(services.ads);
#if GAME_WINDOW
    services.ads.SetHoldAtEnd(window->window != nullptr);
#endif
    StartGame(*content, services, args.seed, *switches);
    const game::ScreenDirector* director = DirectScreen(args, overlay, content->settings);
    std::optional<BotSession> pilot;
    if (bot.Wanted()) pilot.emplace(bot, levelCounts);
    BotSession* session = pilot ? &*pilot : nullptr;

#if GAME_WINDOW
    if (window->window) {
        std::cout << "Playing in a window" << (args.lengthGiven || session ? "" : " until it is closed")
                  << "; data in " << args.dataDir.string() << std::endl;
        // Scenes are built at the end of a frame: a frame of no time builds the start-up scene first, so
        // that the window's first frame shows the loading screen rather than black.
        engine.Step(0);
        // The sounds render beside the first frames: the device, which joins once the first frame is on
        // screen, then finds them ready (and waits for one still rendering). Play only ever reads a
        // clip's length, so nothing the game does hangs on this thread.
        std::jthread renderSounds([clips = content->sounds.All()] {
            for (const auto& clip : clips)
                clip->samples();
        });
        WindowView view(engine, *window->window, *window->renderer, lateDevice, args, processStart);
        PlayFrames(engine, view, WindowRunEnd(args, director, session));
        view.PrintFigures();
        return Stop(engine, session ? session->Finish() : 0);
    }
#else
    (void)lateDevice;
    (void)processStart;
#endif
    if (!session) AnnounceHeadless(args);
    HeadlessView view(args.speed);
    PlayFrames(engine, view, HeadlessRunEnd(args, director, session));
    return Stop(engine, session ? session->Finish() : 0);
}

}  // namespace

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    // Taking the bot's flags rearranges argv; the window's program gets the command line as it came.
    std::vector<char*> commandLine(argv, argv + argc + 1);
    auto bot = BotOptions::Take(argc, argv, std::cerr);
    if (!bot) return 2;
    auto args = CommandLine::Parse(argc, argv, std::cerr);
    if (!args) return 2;
    if (args->showHelp) {
        CommandLine::PrintUsage(std::cout);
        BotOptions::PrintUsage(std::cout);
        return 0;
    }
    std::string noWindowWhy = "this build has no window (GAME_WINDOW=OFF)";
#ifdef GAME_WINDOW_EXECUTABLE
    if (!args->headless) noWindowWhy = HandOverToWindowProgram(commandLine.data());
#endif
    return Run(*args, *bot, processStart, noWindowWhy);
}
