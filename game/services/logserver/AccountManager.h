// The device's identity for the log server: device id, push token and the account code the server
// assigned. Each is cached in memory and kept in stored preferences, so it survives restarts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// Main thread only.
class AccountManager {
public:
    static constexpr std::string_view kDeviceIdKey = "nsdk_key_device_id";
    static constexpr std::string_view kFcmTokenKey = "nsdk_key_fcm_token";
    static constexpr std::string_view kCodeKey = "nsdk_key_code";
    /// `Code` before the server assigned one.
    static constexpr int32_t kNoCode = -1;
    /// `DeviceId` when the platform has no advertising identifier.
    static constexpr std::string_view kUnsupportedDeviceId = "UnSupported";

    /// This run's account, created on first use.
    static AccountManager& Instance();

    // Reads: the cached value if set; else the stored one (then cached); else the unset value. A stored
    // empty text, or a value of the wrong type, counts as not stored.
    // Writes: cache and stored preferences both (the preferences file is saved at once).

    /// The advertising identifier (or "UnSupported"); nullopt before it is known.
    std::optional<std::string> DeviceId();
    void SetDeviceId(const std::string& value);
    /// The push token; nullopt before the first one.
    std::optional<std::string> FcmToken();
    void SetFcmToken(const std::string& value);
    /// The server-assigned account code; kNoCode before the first session.
    int32_t Code();
    void SetCode(int32_t value);

    /// "ios" on iPhone, else "android".
    static std::string Platform();

private:
    std::optional<std::string> ReadString(std::string_view key, std::optional<std::string>& cache);
    void WriteString(std::string_view key, const std::string& value, std::optional<std::string>& cache);

    std::optional<std::string> deviceId_;
    std::optional<std::string> fcmToken_;
    int32_t code_ = kNoCode;
};

}  // namespace game
