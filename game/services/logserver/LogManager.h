// Builds the game's log messages and sends them to the log server, each gated by the server's switches.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "game/services/ads/AdsTypes.h"

namespace game {

enum class LevelDifficulty : int32_t { Easy = 0, Normal = 1, Hard = 2 };
enum class PassLevelStatus : int32_t { Fail = 0, Pass = 1, FailAfterPassed = 2, Repass = 3 };

/// Which logs the server wants; all on until the server's "sc_client_config" says otherwise.
struct LogConfig {
    static inline bool LogAds = true;
    static inline bool LogLevel = true;
    static inline bool LogInApp = true;
    static inline bool LogResource = true;
    static inline bool LogTimeLoadGame = true;
    static inline bool LogSessionMode = true;
    static inline bool UpdateAccount = true;
};

class LogManager {
public:
    static void LogLevel(int level, LevelDifficulty difficulty, int duration, PassLevelStatus status,
                         const std::string& where = "");
    static void LogInApp(const std::string& productId, const std::string& transactionId,
                         const std::string& purchaseToken, const std::string& currencyCode, const std::string& price,
                         const std::string& where = "", int level = 0);
    static void LogResource(const std::string& flowType, const std::string& itemType, const std::string& itemId,
                            const std::string& currency, int amount, int level, int valueBefore, int valueAfter,
                            const std::map<std::string, std::string>& detail);
    /// Starts a new ad session (a fresh random identifier) and logs the ad.
    static void LogAds(AdsType type, const std::string& adId, const std::string& adSource, const std::string& adName,
                       const std::string& adWhere, int level);
    /// Logs the outcome of the current ad session (the all-zero identifier before any ad).
    static void UpdateLogAds(AdsStatus status);
    static void LogTimeLoadGame(int64_t timeLoadGame, int level);
    static void LogSessionMode(const std::string& mode, int64_t startTime, int64_t endTime, int duration,
                               int maxPassedLevel);
};

}  // namespace game
