#include "app/BotRun.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/WallClockPacer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/bot/BotPilot.h"
#include "game/bot/BotScreens.h"
#include "game/bot/LevelsTour.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
/// However the levels go, a run stops after this much game time per level asked for.
constexpr double kGameSecondsPerLevel = 900;

void ClearProgress(bool terminal) {
    if (terminal) std::cout << "\r\033[K";
}

void PrintSummary(const std::vector<game::LevelResult>& results, double gameSeconds) {
    int won = 0, lost = 0, timedOut = 0;
    for (const auto& r : results)
        (r.outcome == game::LevelResult::Outcome::Won    ? won
         : r.outcome == game::LevelResult::Outcome::Lost ? lost
                                                         : timedOut)++;
    std::printf("%zu level results: %d won, %d lost", results.size(), won, lost);
    if (timedOut) std::printf(", %d timed out", timedOut);
    std::printf("; %.1f s of game time\n", gameSeconds);
}

int PrintTour(const game::LevelsTour& tour) {
    int wonFirst = 0, wonLater = 0;
    std::vector<std::string> lost;
    for (const auto& e : tour.Entries()) {
        if (e.attempts.empty()) {
            lost.push_back("stage " + std::to_string(e.stage) + " level " + std::to_string(e.level) +
                           " (not played)");
            continue;
        }
        if (e.Won())
            (e.attempts.size() == 1 ? wonFirst : wonLater)++;
        else
            lost.push_back("stage " + std::to_string(e.stage) + " level " + std::to_string(e.level));
    }
    std::printf("all levels: %zu levels, %d won at the first try, %d won after a retry, %zu lost\n",
                tour.Entries().size(), wonFirst, wonLater, lost.size());
    for (const auto& name : lost)
        std::printf("  lost: %s\n", name.c_str());
    return lost.empty() ? 0 : 1;
}

}  // namespace

std::optional<BotOptions> BotOptions::Take(int& argc, char** argv, std::ostream& err) {
    BotOptions options;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--all-levels") {
            options.allLevels = true;
        } else if (arg == "--levels") {
            int n = 0;
            const std::string value = i + 1 < argc ? argv[i + 1] : "";
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (value.empty() || ec != std::errc() || end != value.data() + value.size() || n <= 0) {
                err << "game: --levels needs a positive number\n";
                return std::nullopt;
            }
            options.levels = n;
            ++i;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    if (options.levels && !options.autoplay) {
        err << "game: --levels goes with --autoplay\n";
        return std::nullopt;
    }
    return options;
}

void BotOptions::PrintUsage(std::ostream& out) {
    out << "            [--autoplay [--levels N] | --all-levels]\n"
           "--autoplay lets the built-in bot play (headless: until N level results with --levels);\n"
           "--all-levels has it play every shipped level and report which it won.\n";
}

int RunBot(engine::Engine& engine, const BotOptions& options, const std::vector<int>& levelCounts,
           double speed) {
    const bool terminal = isatty(STDOUT_FILENO) != 0;
    engine::GameObject* host = engine::GameObject::Create("Bot");
    auto* pilot = host->AddComponent<game::BotPilot>();
    host->AddComponent<game::BotScreens>();
    game::LevelsTour* tour = nullptr;
    int total = 0;
    for (int n : levelCounts)
        total += n;
    int wanted = options.levels.value_or(total);
    if (options.allLevels) {
        tour = host->AddComponent<game::LevelsTour>();
        tour->Plan(levelCounts);
        wanted = static_cast<int>(tour->Entries().size()) * tour->attemptsPerLevel;
    }
    pilot->onResult = [tour, terminal](const game::LevelResult& r) {
        ClearProgress(terminal);
        std::printf("%s\n", r.Line().c_str());
        std::fflush(stdout);
        if (tour) tour->OnResult(r);
    };
    if (tour)
        std::printf("The bot plays every shipped level (%d)\n", total);
    else
        std::printf("The bot plays %d level%s\n", wanted, wanted == 1 ? "" : "s");
    std::fflush(stdout);

    const double limit = kGameSecondsPerLevel * std::max(wanted, 1);
    WallClockPacer pacer(speed);
    for (long frame = 0;; ++frame) {
        if (engine::Application::quitRequested() || pilot->GaveUp() || engine::Time::time() > limit) break;
        if (tour ? tour->Finished() : static_cast<int>(pilot->Results().size()) >= wanted) break;
        engine.Step(kFrameSeconds);
        pacer.Wait(kFrameSeconds);
        if (terminal && frame % 30 == 0) {
            const std::string status = pilot->Status();
            if (!status.empty()) std::cout << "\r\033[K" << status << std::flush;
        }
    }
    ClearProgress(terminal);
    PrintSummary(pilot->Results(), engine::Time::time());
    int status = pilot->GaveUp() ? 1 : 0;
    if (tour) status = std::max(status, PrintTour(*tour));
    std::fflush(stdout);
    return status;
}
