// The remote values in the real start-up scene: fetched once the records are loaded, in place before the
// catalogue finishes its set-up, and the ready signal raised once per fetch.
#include <gtest/gtest.h>

#include <fstream>

#include "adapters/FileRemoteConfigService.h"
#include "engine/EngineFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Preferences.h"
#include "game/GameFixture.h"
#include "game/catalogue/GlobalConfig.h"
#include "game/core/GlobalData.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/SceneBuilders.h"
#include "game/services/remoteconfig/RemoteConfig.h"

using namespace game;

namespace {

// Boots the shipped content with a remote service chosen by the test, and notes how often the
// ready signal fires and what the catalogue looked like at that moment.
class RemoteConfigBootTest : public gametest::GameTest {
protected:
    enginetest::LogCapture log{engine::LogLevel::Info};

    static const GameContent& Content() { return gametest::ShippedContent(); }
    /// Boots with the stored admin switch on: the catalogue's set-up copies it, so it shows that set-up ran.
    void Boot(IRemoteConfigService& service) {
        // The service is set before the scenes are registered, because registration is handed the
        // services.
        services.remoteConfig = &service;
        engine::Preferences::Shared().DeleteAll();
        GlobalData stored;
        stored.admin.isAdmin = true;
        // The record must be on disk before Init loads, or the boot would find no admin switch to
        // copy.
        ASSERT_TRUE(stored.Save(dir).ok);
        RegisterGameScenes(Content(), services);
        engine::SceneManager::LoadScene("Init");
        // One frame creates the config and still leaves the fetch unfinished, so the listener
        // added below hears the first signal.
        Frames(1);
        ASSERT_NE(RemoteConfig::existing(), nullptr);
        // This listener joins after the catalogue's own, so it reads isAdmin as true only if the
        // catalogue was served first.
        RemoteConfig::existing()->onLoaded.Add([this] {
            ++signals;
            catalogueWasReady = GlobalConfig::instance()->isAdmin;
        });
        Seconds(1);
    }
    std::filesystem::path Write(const std::string& json) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the path is returned.
        std::ofstream(dir / "remote.json") << json;
        return dir / "remote.json";
    }
    int signals = 0;
    bool catalogueWasReady = false;
};

TEST_F(RemoteConfigBootTest, ServerValuesAreInPlaceWhenTheCatalogueFinishesItsSetUp) {
    // The values come in three shapes: a record written as text, a number written as text, and a
    // record as a nested object.
    FileRemoteConfigService service(
        Write(R"({"Blood_Object": "{\"Enable\":\"true\",\"VersionCheck\":\"0.3.0\"}", "ForceUpdate": "2",
                  "Versioning": {"ForceUpdate": true, "LastVersion": "1.0.0"}})"));
    Boot(service);
    RemoteConfig* config = RemoteConfig::existing();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(service.FetchCount(), 1);
    EXPECT_EQ(signals, 1);
    EXPECT_TRUE(catalogueWasReady)
        << "the catalogue subscribed first, so its set-up ran before later listeners";
    EXPECT_TRUE(config->Blood_Object.Enable);
    EXPECT_EQ(config->Blood_Object.VersionCheck, "0.3.0");
    EXPECT_EQ(config->ForceUpdate, 2);
    EXPECT_EQ(config->Versioning, (VersioningRemoteData{true, "1.0.0"}));
    // The file has no key for this record, so it keeps its initial values.
    EXPECT_EQ(config->Inter_Ad_Configs, InterAdConfigs{});

    // Readiness is announced once per fetch; a new fetch announces it again.
    config->EndLoad();
    // A repeated EndLoad for the same fetch is silent; the new InitRemoteConfig below is what
    // allows the second signal.
    EXPECT_EQ(signals, 1);
    config->InitRemoteConfig();
    Frames(3);
    EXPECT_EQ(signals, 2);
}

TEST_F(RemoteConfigBootTest, WithoutNetworkAtFirstLaunchTheCodedValuesStandAndTheSignalFiresOnce) {
    // The file holds 9 so that the 0 expected later proves its values were not merged after the
    // failed fetch.
    FileRemoteConfigService service(Write(R"({"ForceUpdate": 9})"));
    service.SetMode(FileRemoteConfigService::Mode::Failure);
    service.SetTaskOutcome(FetchTaskOutcome::Faulted);
    Boot(service);
    RemoteConfig* config = RemoteConfig::existing();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(signals, 1);
    EXPECT_TRUE(GlobalConfig::instance()->isAdmin) << "the catalogue's set-up still ran";
    EXPECT_EQ(config->ForceUpdate, 0);
    EXPECT_EQ(config->Blood_Object, BloodObject{});
    EXPECT_EQ(config->Versioning, VersioningRemoteData{});
    // The two lines have separate sources: the outcome of the task gives the first, the status of
    // the fetch the second.
    EXPECT_EQ(log.Count("Fetch encountered an error."), 1);
    EXPECT_EQ(log.Count("Fetch failed for unknown reason"), 1);
}

}  // namespace
