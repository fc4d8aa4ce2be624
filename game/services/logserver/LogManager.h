// Builds the game's log messages and sends them to the log server, each gated by the server's switches.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "game/core/AdsTypes.h"

namespace game {

enum class LevelDifficulty : int32_t { Easy = 0, Normal = 1, Hard = 2 };
enum class PassLevelStatus : int32_t { Fail = 0, Pass = 1, FailAfterPassed = 2, Repass = 3 };

/// Which logs the server wants; all on in every run until the server's "sc_client_config" says otherwise.
struct LogConfig {
    bool LogAds = true;
    bool LogLevel = true;
    bool LogInApp = true;
    bool LogResource = true;
    bool LogTimeLoadGame = true;
    bool LogSessionMode = true;
    bool UpdateAccount = true;

    /// This run's switches.
    static LogConfig& Current();
};

/// Static producer of the log messages; each call builds one message and sends it as not important, unless
/// the server switched that kind of log off (then a warning, nothing sent). Main thread only.
class LogManager {
public:
    /// `duration` in whole seconds.
    static void LogLevel(int level, LevelDifficulty difficulty, int duration, PassLevelStatus status,
                         const std::string& where = "");
    static void LogInApp(const std::string& productId, const std::string& transactionId,
                         const std::string& purchaseToken, const std::string& currencyCode,
                         const std::string& price, const std::string& where = "", int level = 0);
    static void LogResource(const std::string& flowType, const std::string& itemType,
                            const std::string& itemId, const std::string& currency, int amount, int level,
                            int valueBefore, int valueAfter,
                            const std::map<std::string, std::string>& detail);
    /// Starts a new ad session (a fresh random identifier) and logs the ad.
    static void LogAds(AdsType type, const std::string& adId, const std::string& adSource,
                       const std::string& adName, const std::string& adWhere, int level);
    /// Logs the outcome of the current ad session (the all-zero identifier before any ad).
    static void UpdateLogAds(AdsStatus status);
    static void LogTimeLoadGame(int64_t timeLoadGame, int level);
    static void LogSessionMode(const std::string& mode, int64_t startTime, int64_t endTime, int duration,
                               int maxPassedLevel);

    /// The ad session identifier before any ad: 32 zero digits in 8-4-4-4-12 groups.
    static constexpr std::string_view kNoAdSession = "00000000-0000-0000-0000-000000000000";
    /// The identifier of the last ad logged by LogAds in this run (kNoAdSession before any).
    static const std::string& CurrentAdSession();
    /// A new random 128-bit identifier (from the run's seed) as 32 lower-case hexadecimal digits in
    /// 8-4-4-4-12 groups.
    static std::string NewSessionId();
    /// The value names as the level log sends them: "easy", "normal", "hard"; "fail", "pass",
    /// "failafterpassed", "repass".
    static std::string_view ToLowerName(LevelDifficulty difficulty);
    static std::string_view ToLowerName(PassLevelStatus status);

private:
    /// This run's ad session; empty until its first ad.
    struct AdSession {
        std::string id;
    };
    static std::string& AdSessionId();
};

}  // namespace game
