// The game's command line.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "adapters/SimulatedAdMediation.h"
#include "game/bot/ScreenDirector.h"
#include "game/content/Settings.h"

/// Parse checks every argument before the game acts on any of them: a refused command line leaves no
/// folder, file or log behind.
struct CommandLine {
    /// One headless frame, seconds.
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    bool headless = false;
    /// Game seconds per wall-clock second a headless run is held to (--speed X; --realtime is 1); 0 runs
    /// as fast as the machine allows.
    double speed = 0;
    bool showHelp = false;
    bool showFps = false;        ///< the frame-rate readout for this run
    bool stats = false;          ///< the window prints the renderer's figures (for benchmarks)
    bool verbose = false;        ///< the terminal shows every debug-log line, not only warnings and errors
    bool untilStage = false;     ///< quit after the first frame of the first stage scene (start-up timing)
    double seconds = 5;          ///< game time to run headless (the window runs until closed unless given)
    bool lengthGiven = false;    ///< --seconds or --frames was on the command line
    std::optional<long> frames;  ///< run this many frames instead
    std::filesystem::path dataDir;
    /// What the game can make again (the levels' navigation meshes), shared by every data folder.
    std::filesystem::path cacheDir;
    std::filesystem::path gameDataDir;  ///< catalogue, stages, settings defaults
    std::optional<std::string> logServer;
    std::optional<std::string> remoteConfigFile;
    std::filesystem::path screenshot;                    ///< the window writes its last frame here as a PNG
    std::optional<game::ScreenDirector::Screen> screen;  ///< --screen: go to this screen, then stop
    std::string level;  ///< "STAGE:LEVEL" to open in (a tester's jump), empty: the stored one
    /// --language: the interface language of this run (a language of the text table, by name or code);
    /// empty: the stored choice, else the platform's
    std::string language;
    game::SimulatedFill adFill;  ///< how the simulated ad network fills (--ads fill|nofill|rate:P[:SEED])
    uint64_t seed = 1;           ///< every random draw of the game and its simulated services
    /// --clock: the local date and time the calendar's clock starts from (then it follows the run's time).
    std::optional<std::chrono::sys_seconds> clock;

    /// Parsed and checked arguments, or nullopt after printing what is wrong and the usage to `err`.
    static std::optional<CommandLine> Parse(int argc, char** argv, std::ostream& err);
    /// The frames to play: --frames, or --seconds in whole frames.
    long FrameCount() const;
    static void PrintUsage(std::ostream& out);
    /// Command-line values win over the settings files.
    void ApplyOverrides(game::Settings& settings) const;
    /// $XDG_DATA_HOME/<game>/ or ~/.local/share/<game>/.
    static std::filesystem::path DefaultDataDir();
    /// $XDG_CACHE_HOME/<game>/ or ~/.cache/<game>/.
    static std::filesystem::path DefaultCacheDir();
};
