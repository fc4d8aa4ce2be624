/*
 * Turns argv into a CommandLine in one pass. Defaults go in first, then each argument is looked up
 * among the plain switches, handled as --ads, or handed with the argument after it to a setter
 * that converts and checks it. The first refusal prints its reason and the usage and gives
 * nullopt, so a caller never gets a half-filled result. Rules that join two options wait until the
 * loop is over, so the order of the arguments does not matter to them. FrameCount and
 * ApplyOverrides work from the parsed values.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>

#include "engine/net/Url.h"
#include "game/bot/ScreenDirector.h"
#include "game/core/StringExtensions.h"

namespace {

constexpr const char* kGameFolder = "assassin-game";

// The whole text must be the number: "1.5x" and an empty text are refused. from_chars takes "inf"
// and "nan", so the callers test for a finite value themselves.
bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// A duration is played as a count of frames, which must exist: no infinity, no NaN, nothing past a long.
bool IsPlayableDuration(double seconds) {
    // The same sum as in FrameCount, so what is checked here is what is cast there.
    const double frames = seconds / CommandLine::kFrameSeconds + 0.5;
    // The maximum of a 64-bit long rounds up to 2^63 as a double, one past the range; the strict
    // comparison keeps the later cast defined.
    return std::isfinite(seconds) && seconds >= 0 &&
           frames < static_cast<double>(std::numeric_limits<long>::max());
}

// For an unsigned Number from_chars takes no minus sign, so --seed -1 is refused here, while a
// signed one lets -1 through. A value too large for the type is refused, not wrapped.
template <class Number>
bool ParseCount(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// The game's folder under the XDG base folder `variable` names, else under `underHome` in the home folder.
std::filesystem::path XdgFolder(const char* variable, const std::filesystem::path& underHome) {
    // A variable that is set but empty counts as unset, and without HOME the path starts at the
    // working directory. XDG_CACHE_HOME=/tmp/c gives /tmp/c/assassin-game.
    if (const char* xdg = std::getenv(variable); xdg && *xdg) return std::filesystem::path(xdg) / kGameFolder;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / underHome / kGameFolder;
}

}  // namespace

std::filesystem::path CommandLine::DefaultDataDir() {
    return XdgFolder("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
}

std::filesystem::path CommandLine::DefaultCacheDir() {
    return XdgFolder("XDG_CACHE_HOME", ".cache");
}

void CommandLine::PrintUsage(std::ostream& out) {
    out << "usage: game [--headless] [--data-dir DIR] [--cache-dir DIR] [--seconds S | --frames N]\n"
           "            [--realtime | --speed X]\n"
           "            [--log-server ws://HOST:PORT/publish/] [--remote-config FILE]\n"
           "            [--ads fill|nofill|rate:P[:SEED]] [--seed N] [--game-data DIR]\n"
           "            [--until-stage] [--screen NAME] [--screenshot FILE.png]\n"
           "            [--level STAGE:LEVEL] [--language NAME] [--clock \"YYYY-MM-DD HH:MM\"] [--fps]\n"
           "            [--stats] [--verbose] [--help]\n"
           "With a display the game opens a window (until it is closed, or for the --seconds or --frames\n"
           "given); without one, or with --headless, it plays headless for 5 s of game time by default,\n"
           "as fast as it can, or at X times the wall clock with --speed X (--realtime is --speed 1).\n"
           "--screen takes a fresh run to one screen and stops there (with --screenshot: its picture);\n"
           "NAME is one of "
        << game::ScreenDirector::Names()
        << ".\n"
           "--level 11:4 opens in level 4 of stage 11 (both counted from 0) whatever the stored progress;\n"
           "--language Russian (or ru) shows the interface in that language of data/texts.csv; without it\n"
           "the stored choice, else the desktop's (LC_ALL, LC_MESSAGES, LANG), else English;\n"
           "--clock \"2027-03-01 10:00\" starts the calendar (the daily gift) at that local time, then lets\n"
           "it follow the run's time; without it a window or --realtime reads the device's clock, and any\n"
           "other run starts from a fixed date.\n"
           "--fps shows the frame-rate readout; --stats prints the renderer's figures in the stage scenes.\n"
           "The terminal shows the debug log's warnings and errors (all of it is in DIR/debug.log);\n"
           "--verbose shows every line.\n"
           "--cache-dir DIR keeps what the game can make again (the levels' navigation meshes) there "
           "instead\n"
           "of $XDG_CACHE_HOME/assassin-game or ~/.cache/assassin-game; deleting it only costs time.\n";
}

std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, std::ostream& err) {
    CommandLine cl;
    cl.dataDir = DefaultDataDir();
    cl.cacheDir = DefaultCacheDir();
    cl.gameDataDir = GAME_DATA_DIR;
    bool secondsGiven = false;

    using Setter = std::function<bool(const std::string&)>;
    // A setter may store before it judges, so a refused value can already be in cl; Parse then
    // returns nullopt and cl is dropped. An option given twice keeps its last value.
    const std::map<std::string, Setter> valued = {
        {"--data-dir", [&](const std::string& v) { return !(cl.dataDir = v).empty(); }},
        {"--cache-dir", [&](const std::string& v) { return !(cl.cacheDir = v).empty(); }},
        {"--game-data", [&](const std::string& v) { return !(cl.gameDataDir = v).empty(); }},
        // Refused here, with the rest of the command line, rather than at the first connection.
        {"--log-server",
         [&](const std::string& v) {
             return static_cast<bool>(engine::net::Url::Parse(*(cl.logServer = v)));
         }},
        {"--remote-config", [&](const std::string& v) { return !(cl.remoteConfigFile = v)->empty(); }},
        {"--screenshot", [&](const std::string& v) { return !(cl.screenshot = v).empty(); }},
        {"--level", [&](const std::string& v) { return !(cl.level = v).empty(); }},
        {"--language", [&](const std::string& v) { return !(cl.language = v).empty(); }},
        {"--screen",
         [&](const std::string& v) { return (cl.screen = game::ScreenDirector::Parse(v)).has_value(); }},
        {"--seed", [&](const std::string& v) { return ParseCount(v, cl.seed); }},
        {"--clock",
         [&](const std::string& v) {
             return (cl.clock = game::StringExtensions::TryParseDateTime(v)).has_value();
         }},
        {"--speed",
         [&](const std::string& v) {
             // Zero is refused because in this field it means no pacing, and the --realtime check
             // below reads it as --speed not given.
             return ParseNumber(v, cl.speed) && std::isfinite(cl.speed) && cl.speed > 0;
         }},
        {"--seconds",
         [&](const std::string& v) {
             // The assigned value is also the setter's answer, so an accepted duration is what
             // marks --seconds as given.
             return secondsGiven = ParseNumber(v, cl.seconds) && IsPlayableDuration(cl.seconds);
         }},
        {"--frames",
         [&](const std::string& v) {
             long n = 0;
             // The sign is tested here because a signed count parses "-3"; 0 is accepted and plays
             // no frame.
             if (!ParseCount(v, n) || n < 0) return false;
             cl.frames = n;
             return true;
         }},
    };
    bool realtime = false;
    const std::map<std::string, bool*> flags = {
        {"--headless", &cl.headless},      {"--realtime", &realtime}, {"--help", &cl.showHelp},
        {"--until-stage", &cl.untilStage}, {"--fps", &cl.showFps},    {"--stats", &cl.stats},
        {"--verbose", &cl.verbose}};

    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (auto f = flags.find(arg); f != flags.end()) {
            *f->second = true;
            continue;
        }
        // Kept out of the table because SimulatedFill::Parse returns its own reason, which a
        // setter's bool could not carry.
        if (arg == "--ads") {
            const engine::Result<game::SimulatedFill> fill =
                i + 1 < argc ? game::SimulatedFill::Parse(argv[++i])
                             : engine::Result<game::SimulatedFill>::Fail("needs a value");
            if (!fill) {
                err << "game: --ads " << fill.Error() << "\n";
                PrintUsage(err);
                return std::nullopt;
            }
            cl.adFill = *fill;
            continue;
        }
        auto v = valued.find(arg);
        if (v == valued.end()) {
            err << "game: unknown argument '" << arg << "'\n";
            PrintUsage(err);
            return std::nullopt;
        }
        // The next argument is the value whatever it looks like: after --data-dir, --headless
        // names a folder. An option that ends the line is refused without reading past the last
        // argument.
        if (i + 1 >= argc || !v->second(argv[++i])) {
            // The limit named for --seconds is that of IsPlayableDuration, rounded down: 2^63
            // frames at 60 a second last about 1.54e17 s.
            err << "game: " << arg << " needs a "
                << (arg == "--seconds"      ? "finite, non-negative number of seconds (up to 1.5e17)"
                    : arg == "--speed"      ? "positive, finite number"
                    : arg == "--screen"     ? std::string("screen: ") + game::ScreenDirector::Names()
                    : arg == "--log-server" ? "ws:// or wss:// address (ws://HOST:PORT/publish/)"
                    : arg == "--clock"
                        ? "local date and time, \"YYYY-MM-DD HH:MM\" (a real date, 24-hour clock)"
                    : arg == "--frames" || arg == "--seed" ? "non-negative number"
                                                           : "value")
                << "\n";
            PrintUsage(err);
            return std::nullopt;
        }
    }
    // Lets a caller tell --seconds 5 from the default of 5.
    cl.lengthGiven = secondsGiven || cl.frames.has_value();
    // --realtime with --speed 1 agrees and passes; with --speed 20 it is refused.
    if (realtime && cl.speed > 0 && cl.speed != 1) {
        err << "game: --realtime is --speed 1; give one of them\n";
        PrintUsage(err);
        return std::nullopt;
    }
    if (realtime) cl.speed = 1;
    if (secondsGiven && cl.frames) {
        err << "game: give --seconds or --frames, not both\n";
        PrintUsage(err);
        return std::nullopt;
    }
    return cl;
}

long CommandLine::FrameCount() const {
    if (frames) return *frames;
    // Adding a half makes the truncating cast round to the nearest frame: 5 s gives 300, 0.01 s
    // gives 0.6 + 0.5 = 1.1 and so 1.
    return static_cast<long>(seconds / kFrameSeconds + 0.5);
}

void CommandLine::ApplyOverrides(game::Settings& settings) const {
    // An option that was not given leaves the loaded setting alone.
    if (logServer) settings.logServer = *logServer;
    if (remoteConfigFile) settings.remoteConfigFile = *remoteConfigFile;
}
