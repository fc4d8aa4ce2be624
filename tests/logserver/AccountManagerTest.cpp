// The account's read-through cache over stored preferences.
#include "logserver/LogClientFixture.h"

namespace logservertest {
namespace {

using game::AccountManager;

class AccountManagerTest : public LogClientTest {
protected:
    engine::Preferences& prefs = engine::Preferences::Shared();
    AccountManager& account = AccountManager::Instance();
};

TEST_F(AccountManagerTest, NothingStoredReadsAsUnset) {
    EXPECT_EQ(account.DeviceId(), std::nullopt);
    EXPECT_EQ(account.FcmToken(), std::nullopt);
    EXPECT_EQ(account.Code(), -1);
}

TEST_F(AccountManagerTest, ACachedValueWinsOverLaterChangesToTheStore) {
    prefs.SetString(AccountManager::kDeviceIdKey, "stored-id");
    prefs.SetInt(AccountManager::kCodeKey, 12);
    EXPECT_EQ(account.DeviceId(), "stored-id");
    EXPECT_EQ(account.Code(), 12);
    // Once read, the values come from memory.
    prefs.SetString(AccountManager::kDeviceIdKey, "changed-behind-its-back");
    prefs.SetInt(AccountManager::kCodeKey, 13);
    EXPECT_EQ(account.DeviceId(), "stored-id");
    EXPECT_EQ(account.Code(), 12);
}

TEST_F(AccountManagerTest, AnUnsetCacheLooksAtTheStoreAgainOnEveryRead) {
    EXPECT_EQ(account.Code(), -1);
    EXPECT_EQ(account.FcmToken(), std::nullopt);
    // Stored later (another part of the game, an earlier build): the next read finds it.
    prefs.SetInt(AccountManager::kCodeKey, 40);
    prefs.SetString(AccountManager::kFcmTokenKey, "token");
    EXPECT_EQ(account.Code(), 40);
    EXPECT_EQ(account.FcmToken(), "token");
}

TEST_F(AccountManagerTest, WritesReachMemoryAndTheStoredFileAndSurviveARestart) {
    account.SetDeviceId("device-9");
    account.SetFcmToken("token-9");
    account.SetCode(900);
    EXPECT_EQ(account.DeviceId(), "device-9");
    EXPECT_EQ(prefs.GetString(AccountManager::kDeviceIdKey), "device-9");
    EXPECT_EQ(prefs.GetString(AccountManager::kFcmTokenKey), "token-9");
    EXPECT_EQ(prefs.GetInt(AccountManager::kCodeKey), 900);

    // A crash right now must not cost the identity: the file already holds it.
    engine::Preferences reopened(dir / "preferences.json");
    EXPECT_EQ(reopened.GetString(AccountManager::kDeviceIdKey), "device-9");
    EXPECT_EQ(reopened.GetInt(AccountManager::kCodeKey), 900);

    Relaunch();
    AccountManager& restarted = AccountManager::Instance();
    EXPECT_EQ(restarted.DeviceId(), "device-9");
    EXPECT_EQ(restarted.FcmToken(), "token-9");
    EXPECT_EQ(restarted.Code(), 900);
}

TEST_F(AccountManagerTest, AStoredValueOfTheWrongTypeReadsAsUnset) {
    prefs.SetString(AccountManager::kCodeKey, "not a number");
    prefs.SetInt(AccountManager::kDeviceIdKey, 5);
    prefs.SetString(AccountManager::kFcmTokenKey, "");
    EXPECT_EQ(account.Code(), -1);
    // Otherwise the device would open its sessions under an empty id and never ask for a real one.
    EXPECT_EQ(account.DeviceId(), std::nullopt);
    EXPECT_EQ(account.FcmToken(), std::nullopt);
}

TEST_F(AccountManagerTest, PlatformIsIosOnlyOnIphone) {
    EXPECT_EQ(AccountManager::Platform(), "android");
    engine::Application::Configure({.platform = engine::RuntimePlatform::IPhonePlayer, .dataPath = dir});
    EXPECT_EQ(AccountManager::Platform(), "ios");
    engine::Application::Configure({.dataPath = dir});
}

}  // namespace
}  // namespace logservertest
