/*
 * Lets the built-in bot play from the command line and reports how it went. BotOptions takes its
 * own arguments out of argv and checks the starting level; BotSession then sets up the bot's
 * components on one host object. Results arrive through the pilot's callback, which prints them
 * and hands them to the tour if there is one. Done and AfterFrame serve the caller's frame loop,
 * and Finish prints the totals and gives the exit status. On a terminal a status line without a
 * line break is kept at the bottom, so it is cleared before other output.
 */
#include "app/BotRun.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/bot/BotPilot.h"
#include "game/bot/BotScreens.h"
#include "game/bot/LevelsTour.h"
#include "game/ui/game/GamePanel.h"

namespace {

/// However the levels go, a run stops after this much game time per level asked for.
constexpr double kGameSecondsPerLevel = 900;

// Goes back to the first column and erases to the end of the line. Output sent to a file or pipe
// gets no control codes.
void ClearProgress(bool terminal) {
    if (terminal) std::cout << "\r\033[K";
}

void PrintSummary(const std::vector<game::LevelResult>& results, const game::BotScreens& screens,
                  double gameSeconds) {
    int won = 0, lost = 0, timedOut = 0;
    // The conditional picks the counter itself, which is then incremented; an outcome that is
    // neither Won nor Lost counts as timed out.
    for (const auto& r : results)
        (r.outcome == game::LevelResult::Outcome::Won    ? won
         : r.outcome == game::LevelResult::Outcome::Lost ? lost
                                                         : timedOut)++;
    std::printf("%zu level results: %d won, %d lost", results.size(), won, lost);
    if (timedOut) std::printf(", %d timed out", timedOut);
    std::printf("; %d home visits, %d purchases, %d trials", screens.HomeVisits(), screens.Purchases(),
                screens.Trials());
    std::printf("; %.1f s of game time\n", gameSeconds);
}

// Gives the tour's exit status: 0 only when no planned level was lost. A level lost once and then
// won has two attempts and counts as won after a retry.
int PrintTour(const game::LevelsTour& tour) {
    int wonFirst = 0, wonLater = 0;
    std::vector<std::string> lost;
    for (const auto& e : tour.Entries()) {
        if (e.attempts.empty()) {
            // A level the run never reached, for instance because the time limit came first,
            // counts as lost, so a tour cut short doesn't report success.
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

// Arguments it doesn't know are moved down in place for the next parser: "game --autoplay
// --seconds 5" leaves "game --seconds 5" and an argc of 3. After a nullopt argc still has its old
// value while argv may be partly moved, so neither should be parsed further.
std::optional<BotOptions> BotOptions::Take(int& argc, char** argv, std::ostream& err) {
    BotOptions options;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--from") {
            // A missing value becomes empty text and fails the check below like a malformed one.
            const std::string value = i + 1 < argc ? argv[i + 1] : "";
            const auto colon = value.find(':');
            const char* text = value.data();
            auto [a, ea] =
                std::from_chars(text, text + (colon == std::string::npos ? 0 : colon), options.fromStage);
            auto [b, eb] = std::from_chars(text + colon + 1, text + value.size(), options.fromLevel);
            // Both numbers must use up their whole part: "2:5" is stage 2, level 5, but "2x:5" and
            // "2:5x" are refused. from_chars accepts a minus sign, hence the tests for negative
            // numbers.
            if (colon == std::string::npos || ea != std::errc() || eb != std::errc() || a != text + colon ||
                b != text + value.size() || options.fromStage < 0 || options.fromLevel < 0) {
                err << "game: --from needs STAGE:LEVEL (0-based numbers)\n";
                return std::nullopt;
            }
            // Steps over the value, which would otherwise be kept as an unknown argument.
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
    // Checked only after the loop, so that "--levels 5 --autoplay" works in either order.
    if (options.levels && !options.Wanted()) {
        err << "game: --levels goes with --autoplay or --all-levels\n";
        return std::nullopt;
    }
    return options;
}

// The stage is tested before it is used as an index, and Take has already refused negative
// numbers. With counts {10, 12}, 1:11 is the last level; 1:12 fails and the message adds that
// stage 1 has 12 levels, while 2:0 fails on the stage alone.
bool BotOptions::FromIsShipped(const std::vector<int>& levelCounts, std::ostream& err) const {
    const int stages = static_cast<int>(levelCounts.size());
    if (fromStage < stages && fromLevel < levelCounts[fromStage]) return true;
    err << "game: --from " << fromStage << ":" << fromLevel << " names no shipped level (" << stages
        << " stages";
    if (fromStage < stages) err << "; stage " << fromStage << " has " << levelCounts[fromStage] << " levels";
    err << ")\n";
    return false;
}

void BotOptions::PrintUsage(std::ostream& out) {
    out << "            [--autoplay [--levels N] | --all-levels [--from S:L]] [--bot-trace]\n"
           "--autoplay lets the built-in bot play (in a window, to watch it; headless: until N level\n"
           "results with --levels, or for the --seconds or --frames given, whichever ends first);\n"
           "--all-levels has it play every shipped level (from S:L, N of them with --levels) and report\n"
           "which it won.\n";
}

BotSession::BotSession(const BotOptions& options, const std::vector<int>& levelCounts)
    : terminal_(isatty(STDOUT_FILENO) != 0) {
    engine::GameObject* host = engine::GameObject::Create("Bot");
    pilot_ = host->AddComponent<game::BotPilot>();
    pilot_->trace = options.trace;
    auto* screens = host->AddComponent<game::BotScreens>();
    screens->visitsHome = !options.allLevels;
    screens_ = screens;
    int total = 0;
    for (int n : levelCounts)
        total += n;
    // Without --levels the goal is as many results as there are shipped levels.
    wanted_ = options.levels.value_or(total);
    if (options.allLevels) {
        tour_ = host->AddComponent<game::LevelsTour>();
        pilot_->stopOnTimeout = false;
        tour_->Plan(levelCounts, options.fromStage, options.fromLevel);
        // The first plan shows which levels follow the starting one; with a smaller --levels its
        // first N entries are copied out and planned again. With 40 entries and --levels 3, the
        // first three remain.
        if (options.levels && static_cast<size_t>(*options.levels) < tour_->Entries().size()) {
            std::vector<std::pair<int, int>> some;
            for (int i = 0; i < *options.levels; ++i)
                some.emplace_back(tour_->Entries()[i].stage, tour_->Entries()[i].level);
            tour_->Plan(levelCounts, some);
        }
        // Counts attempts here, not levels, so that the time limit leaves room for retries: 10
        // levels at 3 attempts each would give 30 and a limit of 27000 seconds.
        wanted_ = static_cast<int>(tour_->Entries().size()) * tour_->attemptsPerLevel;
    }
    // The callback copies tour_ and terminal_, so both must have their final values by now; it
    // doesn't refer to the session itself.
    pilot_->onResult = [tour = tour_, terminal = terminal_](const game::LevelResult& r) {
        ClearProgress(terminal);
        std::printf("%s\n", r.Line().c_str());
        // Each result shows up at once even when stdout is a file or pipe, where it would
        // otherwise wait in the buffer.
        std::fflush(stdout);
        if (tour) tour->OnResult(r);
    };
    if (tour_)
        std::printf("The bot plays every shipped level (%zu)\n", tour_->Entries().size());
    else
        std::printf("The bot plays %d level%s\n", wanted_, wanted_ == 1 ? "" : "s");
    std::fflush(stdout);
    // At least one level's time, so that an empty level list doesn't give a limit of zero.
    limit_ = kGameSecondsPerLevel * std::max(wanted_, 1);
}

// Giving up or passing the time limit ends either kind of run. After that a tour decides for
// itself, and plain play needs both enough results and a level waiting for a tap.
bool BotSession::Done() const {
    if (pilot_->GaveUp() || engine::Time::time() > limit_) return true;
    // The last level's result is followed along its road too (ad, boss reward, unlock popup...).
    return tour_
               ? tour_->Finished()
               : static_cast<int>(pilot_->Results().size()) >= wanted_ && game::GamePanel::LevelWaitsForTap();
}

// printedTaps_ is the index of the first tap not yet printed, so several taps in one frame all
// appear, each once.
void BotSession::AfterFrame(long frame) {
    // Its answers to the screens, as it gives them: the road between two levels shows here.
    for (; printedTaps_ < screens_->Taps().size(); ++printedTaps_) {
        ClearProgress(terminal_);
        std::printf("  > %s\n", screens_->Taps()[printedTaps_].c_str());
    }
    // The status line is redrawn on every 30th frame, and on a terminal only. Having no line
    // break, it needs the explicit flush to become visible.
    if (!terminal_ || frame % 30 != 0) return;
    const std::string status = pilot_->Status();
    if (!status.empty()) std::cout << "\r\033[K" << status << std::flush;
}

// The status is 1 when the bot gave up or a tour lost a level, whichever applies; in plain play
// lost levels appear in the summary but leave it at 0.
int BotSession::Finish() {
    ClearProgress(terminal_);
    PrintSummary(pilot_->Results(), *screens_, engine::Time::time());
    int status = pilot_->GaveUp() ? 1 : 0;
    if (tour_) status = std::max(status, PrintTour(*tour_));
    std::fflush(stdout);
    return status;
}
