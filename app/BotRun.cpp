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
#include "game/gameplay/OnGameManager.h"
#include "game/ui/framework/FadePanel.h"
#include "game/ui/game/GamePanel.h"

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

/// The road after the last level result has been travelled: a level (the next one, the same one revived
/// or restarted) waits for its tap on a shown scene.
bool NextLevelWaits() {
    const game::OnGameManager* session = game::OnGameManager::Existing();
    const game::GamePanel* panel = game::GamePanel::existing();
    const game::FadePanel* fader = game::FadePanel::existing();
    return session &&
           (session->game_State == game::GAME_STATE::GAME_PREPARE ||
            session->game_State == game::GAME_STATE::GAME_REVIVAL) &&
           panel && panel->btnHowToPlay && panel->btnHowToPlay->gameObject().IsActiveInHierarchy() &&
           !(fader && fader->canvas && fader->canvas->IsActiveSelf());
}

}  // namespace

std::optional<BotOptions> BotOptions::Take(int& argc, char** argv, std::ostream& err) {
    BotOptions options;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--from") {
            const std::string value = i + 1 < argc ? argv[i + 1] : "";
            const auto colon = value.find(':');
            const char* text = value.data();
            auto [a, ea] =
                std::from_chars(text, text + (colon == std::string::npos ? 0 : colon), options.fromStage);
            auto [b, eb] = std::from_chars(text + colon + 1, text + value.size(), options.fromLevel);
            if (colon == std::string::npos || ea != std::errc() || eb != std::errc() || a != text + colon ||
                b != text + value.size() || options.fromStage < 0 || options.fromLevel < 0) {
                err << "game: --from needs STAGE:LEVEL (0-based numbers)\n";
                return std::nullopt;
            }
            ++i;
        } else if (arg == "--bot-trace") {
            options.trace = true;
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
    if (options.levels && !options.Wanted()) {
        err << "game: --levels goes with --autoplay or --all-levels\n";
        return std::nullopt;
    }
    return options;
}

void BotOptions::PrintUsage(std::ostream& out) {
    out << "            [--autoplay [--levels N] | --all-levels [--from S:L]] [--bot-trace]\n"
           "--autoplay lets the built-in bot play (headless: until N level results with --levels);\n"
           "--all-levels has it play every shipped level (from S:L, N of them with --levels) and report\n"
           "which it won.\n";
}

int RunBot(engine::Engine& engine, const BotOptions& options, const std::vector<int>& levelCounts,
           double speed) {
    const bool terminal = isatty(STDOUT_FILENO) != 0;
    engine::GameObject* host = engine::GameObject::Create("Bot");
    auto* pilot = host->AddComponent<game::BotPilot>();
    pilot->trace = options.trace;
    const game::BotScreens* screens = host->AddComponent<game::BotScreens>();
    game::LevelsTour* tour = nullptr;
    int total = 0;
    for (int n : levelCounts)
        total += n;
    int wanted = options.levels.value_or(total);
    if (options.allLevels) {
        tour = host->AddComponent<game::LevelsTour>();
        pilot->stopOnTimeout = false;
        tour->Plan(levelCounts, options.fromStage, options.fromLevel);
        if (options.levels && static_cast<size_t>(*options.levels) < tour->Entries().size()) {
            std::vector<std::pair<int, int>> some;
            for (int i = 0; i < *options.levels; ++i)
                some.emplace_back(tour->Entries()[i].stage, tour->Entries()[i].level);
            tour->Plan(levelCounts, some);
        }
        wanted = static_cast<int>(tour->Entries().size()) * tour->attemptsPerLevel;
    }
    pilot->onResult = [tour, terminal](const game::LevelResult& r) {
        ClearProgress(terminal);
        std::printf("%s\n", r.Line().c_str());
        std::fflush(stdout);
        if (tour) tour->OnResult(r);
    };
    if (tour)
        std::printf("The bot plays every shipped level (%zu)\n", tour->Entries().size());
    else
        std::printf("The bot plays %d level%s\n", wanted, wanted == 1 ? "" : "s");
    std::fflush(stdout);

    const double limit = kGameSecondsPerLevel * std::max(wanted, 1);
    WallClockPacer pacer(speed);
    size_t printedTaps = 0;
    for (long frame = 0;; ++frame) {
        if (engine::Application::quitRequested() || pilot->GaveUp() || engine::Time::time() > limit) break;
        // The last level's result is followed along its road too (ad, boss reward, unlock popup...).
        if (tour ? tour->Finished() : static_cast<int>(pilot->Results().size()) >= wanted && NextLevelWaits())
            break;
        engine.Step(kFrameSeconds);
        pacer.Wait(kFrameSeconds);
        // Its answers to the screens, as it gives them: the road between two levels shows here.
        for (; printedTaps < screens->Taps().size(); ++printedTaps) {
            ClearProgress(terminal);
            std::printf("  > %s\n", screens->Taps()[printedTaps].c_str());
        }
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
