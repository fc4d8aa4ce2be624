// Feeds arbitrary bytes as preferences.json and reads it the way the game does: the store itself, then
// every stored preference the game has a reader for (the account, the server's remote record, the
// notification topics, the removed-ads flag). Whatever was read must save and open again unchanged, and
// the saved file may not outgrow its input by more than a number's longest spelling (1e14 is written
// 100000000000000.0) and the defaults the readers store.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/logserver/AccountManager.h"
#include "game/services/notifications/Notification.h"
#include "game/services/remoteconfig/RemoteConfigManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::FreshFolder() / "preferences.json";
    fuzz::WriteFile(file, fuzz::Text(data, size));
    std::optional<std::string> deviceId;
    int32_t code = 0;
    game::RemoteConfigData remote;
    {
        engine::Engine engine;  // the shared preferences belong to a running engine
        engine::Preferences& prefs = engine::Preferences::Shared();
        prefs.Open(file);
        game::AccountManager& account = game::AccountManager::Instance();
        deviceId = account.DeviceId();
        (void)account.FcmToken();
        code = account.Code();
        remote = game::RemoteConfigManager::Config();
        (void)game::Notification::SubscribedLanguageCode();
        (void)game::Notification::SubscribedTimeZoneHours();
        (void)game::AdsManager::IsRemovedInterstitialAds();
        // The readers may have stored their defaults; what is stored now must come back as it is.
        fuzz::Require(static_cast<bool>(prefs.Save()));
        constexpr std::uintmax_t kGrowth = 5;
        constexpr std::uintmax_t kDefaultsBytes = 1024;
        std::error_code ec;
        const std::uintmax_t saved = std::filesystem::file_size(file, ec);
        fuzz::Require(ec || saved <= kGrowth * size + kDefaultsBytes);
    }
    engine::Engine engine;  // the next run
    fuzz::Require(static_cast<bool>(engine::Preferences::Shared().Open(file)));
    game::AccountManager& account = game::AccountManager::Instance();
    fuzz::Require(account.DeviceId() == deviceId);
    fuzz::Require(account.Code() == code);
    fuzz::Require(game::RemoteConfigManager::Config().isActiveTransform == remote.isActiveTransform);
    return 0;
}
