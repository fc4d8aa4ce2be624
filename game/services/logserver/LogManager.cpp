/*
 * Turns game happenings into log-server messages. Each logging call first checks its switch in the
 * run's LogConfig, then fills a message and hands it to NetManager. The switches are read anew at
 * each call, so a changed configuration affects the next log at once. Ads are the one kind with
 * memory: LogAds stores a new session identifier for the run, and UpdateLogAds sends its outcome
 * under the same one, so the ad has to be logged before its outcome.
 */
#include "game/services/logserver/LogManager.h"

#include <cctype>
#include <cstdio>
#include "engine/base/Log.h"
#include "game/core/GameContext.h"
#include "game/core/GameRandom.h"
#include "game/services/logserver/LogMessages.h"
#include "game/services/logserver/NetManager.h"

namespace game {
namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

/// Whether the server lets this kind of log through; a refused one is noted in the debug log.
bool Allowed(bool switchOn, std::string_view kind) {
    if (!switchOn) engine::Log::Warning("Server Config Turn Off Log " + std::string(kind));
    return switchOn;
}

/// Every log goes to the log-server client, which sends it or, while the session is not online, drops it.
void Send(const CSMessage& message) {
    // Leaves isImportant at its default of false, so these logs are not kept for a later session.
    NetManager::Instance().Send(message);
}

}  // namespace

LogConfig& LogConfig::Current() {
    return GameContext<LogConfig>();
}

std::string& LogManager::AdSessionId() {
    return GameContext<AdSession>().id;
}

std::string_view LogManager::ToLowerName(LevelDifficulty difficulty) {
    switch (difficulty) {
        case LevelDifficulty::Easy:
            return "easy";
        case LevelDifficulty::Normal:
            return "normal";
        case LevelDifficulty::Hard:
            return "hard";
    }
    // Reached only by a number cast to the enum that matches none of its names; such a value is
    // logged as normal.
    return "normal";
}

std::string_view LogManager::ToLowerName(PassLevelStatus status) {
    switch (status) {
        case PassLevelStatus::Fail:
            return "fail";
        case PassLevelStatus::Pass:
            return "pass";
        case PassLevelStatus::FailAfterPassed:
            return "failafterpassed";
        case PassLevelStatus::Repass:
            return "repass";
    }
    return "fail";
}

std::string LogManager::NewSessionId() {
    // Two separate statements fix the order of the draws, so the same random sequence gives the
    // same identifier.
    const uint64_t high = GameRandom::Next();
    const uint64_t low = GameRandom::Next();
    char text[37];
    // Cuts the two numbers into groups of 8, 4, 4, 4 and 12 digits, padded with zeros. For high
    // 0x0123456789abcdef and low 0xfedcba9876543210 the text is
    // 01234567-89ab-cdef-fedc-ba9876543210. The buffer holds 32 digits, 4 hyphens and the
    // terminator.
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xffff), static_cast<unsigned>(high & 0xffff),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xffffffffffffULL));
    return text;
}

const std::string& LogManager::CurrentAdSession() {
    // Static because the function returns a reference, which must outlive the call. A reference to
    // the stored identifier instead shows the new text once LogAds replaces it.
    static const std::string none(kNoAdSession);
    const std::string& id = AdSessionId();
    return id.empty() ? none : id;
}

void LogManager::LogLevel(int level, LevelDifficulty difficulty, int duration, PassLevelStatus status,
                          const std::string& where) {
    if (!Allowed(LogConfig::Current().LogLevel, "Level")) return;
    CSLevelLog m;
    m.level = level;
    // The level log carries names rather than enum numbers, so renumbering the enums leaves the
    // messages unchanged.
    m.difficulty = ToLowerName(difficulty);
    m.duration = duration;
    m.status = ToLowerName(status);
    m.where = where;
    Send(m);
}

void LogManager::LogInApp(const std::string& productId, const std::string& transactionId,
                          const std::string& purchaseToken, const std::string& currencyCode,
                          const std::string& price, const std::string& where, int level) {
    if (!Allowed(LogConfig::Current().LogInApp, "In-App")) return;
    CSInAppLog m;
    m.productId = productId;
    m.transactionId = transactionId;
    m.purchaseToken = purchaseToken;
    m.currencyCode = currencyCode;
    m.price = price;
    m.where = where;
    m.level = level;
    Send(m);
}

void LogManager::LogResource(const std::string& flowType, const std::string& itemType,
                             const std::string& itemId, const std::string& currency, int amount, int level,
                             int valueBefore, int valueAfter,
                             const std::map<std::string, std::string>& detail) {
    if (!Allowed(LogConfig::Current().LogResource, "Resource")) return;
    CSResourceLog m;
    // These three are lower-cased so that spellings differing only in case count as one; the
    // currency and the details go out as given.
    m.flowType = Lower(flowType);
    m.itemType = Lower(itemType);
    m.itemId = Lower(itemId);
    m.currency = currency;
    m.amount = amount;
    m.level = level;
    m.valueBefore = valueBefore;
    m.valueAfter = valueAfter;
    m.detail = detail;
    Send(m);
}

void LogManager::LogAds(AdsType type, const std::string& adId, const std::string& adSource,
                        const std::string& adName, const std::string& adWhere, int level) {
    if (!Allowed(LogConfig::Current().LogAds, "Ads")) return;
    // Comes after the switch check, so a refused ad leaves the previous identifier in place. It is
    // stored before sending, and stays stored even if the message is dropped.
    AdSessionId() = NewSessionId();
    CSAdLog m;
    m.sessionId = AdSessionId();
    m.type = ToString(type);
    m.adId = adId;
    m.adSource = adSource;
    m.adName = adName;
    m.adWhere = adWhere;
    m.level = level;
    Send(m);
}

void LogManager::UpdateLogAds(AdsStatus status) {
    // Shares the switch of LogAds, so turning ads off stops both the ad and its outcome.
    if (!Allowed(LogConfig::Current().LogAds, "Ads")) return;
    CSUpdateAdLog m;
    m.sessionId = CurrentAdSession();
    m.status = ToString(status);
    Send(m);
}

void LogManager::LogTimeLoadGame(int64_t timeLoadGame, int level) {
    if (!Allowed(LogConfig::Current().LogTimeLoadGame, "Time Load Game")) return;
    CSLoadGameLog m;
    m.timeLoadGame = timeLoadGame;
    m.level = level;
    Send(m);
}

void LogManager::LogSessionMode(const std::string& mode, int64_t startTime, int64_t endTime, int duration,
                                int maxPassedLevel) {
    if (!Allowed(LogConfig::Current().LogSessionMode, "Session Mode")) return;
    CSSessionModeLog m;
    m.mode = mode;
    m.startTime = startTime;
    m.endTime = endTime;
    // The duration is taken from the caller as it is, not worked out from the start and end times.
    m.duration = duration;
    m.maxPassedLevel = maxPassedLevel;
    Send(m);
}

}  // namespace game
