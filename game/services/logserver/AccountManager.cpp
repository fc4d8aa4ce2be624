#include "game/services/logserver/AccountManager.h"

#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/core/GameContext.h"

namespace game {

AccountManager& AccountManager::Instance() {
    return GameContext<AccountManager>();
}

std::optional<std::string> AccountManager::ReadString(std::string_view key,
                                                      std::optional<std::string>& cache) {
    if (cache) return cache;
    engine::Preferences& prefs = engine::Preferences::Shared();
    // An empty text (or a value of another type, which reads as one) identifies nothing: it counts as
    // unset, so the device id is asked for again instead of opening sessions under "".
    if (prefs.HasKey(key)) {
        std::string stored = prefs.GetString(key);
        if (!stored.empty()) cache = std::move(stored);
    }
    return cache;
}

void AccountManager::WriteString(std::string_view key, const std::string& value,
                                 std::optional<std::string>& cache) {
    cache = value;
    engine::Preferences& prefs = engine::Preferences::Shared();
    if (prefs.HasKey(key) && prefs.GetString(key) == value) return;
    prefs.SetString(key, value);
    // The identity must survive a crash before the next focus loss, or the server would count a new
    // device; the store is small, so saving it whole is cheap.
    prefs.Save();
}

std::optional<std::string> AccountManager::DeviceId() {
    return ReadString(kDeviceIdKey, deviceId_);
}

void AccountManager::SetDeviceId(const std::string& value) {
    WriteString(kDeviceIdKey, value, deviceId_);
}

std::optional<std::string> AccountManager::FcmToken() {
    return ReadString(kFcmTokenKey, fcmToken_);
}

void AccountManager::SetFcmToken(const std::string& value) {
    WriteString(kFcmTokenKey, value, fcmToken_);
}

int32_t AccountManager::Code() {
    if (code_ != kNoCode) return code_;
    engine::Preferences& prefs = engine::Preferences::Shared();
    if (prefs.HasKey(kCodeKey)) code_ = prefs.GetInt(kCodeKey, kNoCode);
    return code_;
}

void AccountManager::SetCode(int32_t value) {
    code_ = value;
    engine::Preferences& prefs = engine::Preferences::Shared();
    if (prefs.HasKey(kCodeKey) && prefs.GetInt(kCodeKey, kNoCode) == value) return;
    prefs.SetInt(kCodeKey, value);
    prefs.Save();
}

std::string AccountManager::Platform() {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer ? "ios" : "android";
}

}  // namespace game
