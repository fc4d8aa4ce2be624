// The log server's record in stored preferences, and the decoding of its "sc_remote_config" message.
#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include "RemoteConfigTestSupport.h"
#include "game/core/Value.h"
#include "game/services/remoteconfig/DictionaryUtils.h"
#include "game/services/remoteconfig/RemoteConfigManager.h"

using namespace game;
using nlohmann::json;

namespace {

// Adds a preference file to the base fixture, so that a stored record can be followed across a
// simulated restart.
class RemoteConfigManagerTest : public rctest::RemoteConfigTest {
protected:
    // The base constructor has already created dir and the engine, so the shared store can be
    // opened on a file there.
    RemoteConfigManagerTest() { engine::Preferences::Shared().Open(dir / "preferences.json"); }
    static engine::Preferences& Prefs() { return engine::Preferences::Shared(); }
    static std::string Stored() { return Prefs().GetString(RemoteConfigManager::REMOTE_CONFIG_KEY); }
    /// A new run over the same stored preferences reads the record from them.
    RemoteConfigData Relaunch() {
        // Saving comes first, since the reopened store knows only what the file holds. The old
        // engine is reset before the new one is made; a plain assignment would build the second
        // while the first still lived. Config is read last, once the store is open again.
        Prefs().Save();
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        engine::Application::Configure({.dataPath = dir});
        Prefs().Open(dir / "preferences.json");
        return RemoteConfigManager::Config();
    }
};

TEST_F(RemoteConfigManagerTest, TheFirstReadStoresTheDefaultsAndARecordSurvivesARelaunch) {
    // Reading is enough to write: this call finds no record, returns the defaults and stores them,
    // which the next line checks.
    EXPECT_EQ(RemoteConfigManager::Config(), RemoteConfigData{});
    EXPECT_EQ(json::parse(Stored()), json::parse(R"({"coinUpdateLevelBase":0.0,"isActiveTransform":true})"));

    RemoteConfigManager::SetConfig({2.5f, false});
    EXPECT_EQ(json::parse(Stored()), json::parse(R"({"coinUpdateLevelBase":2.5,"isActiveTransform":false})"));
    EXPECT_EQ(Relaunch(), (RemoteConfigData{2.5f, false}));
}

TEST_F(RemoteConfigManagerTest, AnUnreadableStoredRecordIsLoggedAndReplacedByTheDefaults) {
    for (const char* stored : {"not json", "[1, 2]", "", "{\"isActiveTransform\": "}) {
        Prefs().SetString(RemoteConfigManager::REMOTE_CONFIG_KEY, stored);
        // Cleared for each text, so the count of 1 below belongs to this text alone.
        log.Clear();
        EXPECT_EQ(Relaunch(), RemoteConfigData{}) << stored;
        EXPECT_EQ(log.Count("stored server remote configuration is unreadable"), 1) << stored;
        EXPECT_EQ(json::parse(Stored())["isActiveTransform"], true) << "the defaults replace it: " << stored;
    }
    // A value of another type under the key (written by hand, or by another build).
    Prefs().SetInt(RemoteConfigManager::REMOTE_CONFIG_KEY, 5);
    // GetString treats the number 5 as absent, so the defaults apply. That Stored then yields
    // valid JSON shows the number was overwritten with text.
    EXPECT_EQ(Relaunch(), RemoteConfigData{});
    EXPECT_TRUE(json::accept(Stored()));
}

TEST_F(RemoteConfigManagerTest, AStoredRecordWithOneBadMemberKeepsTheGoodOne) {
    Prefs().SetString(RemoteConfigManager::REMOTE_CONFIG_KEY,
                      R"({"coinUpdateLevelBase": 3, "isActiveTransform": "sometimes"})");
    // The whole number 3 is accepted for the float, while "sometimes" is no boolean, so that
    // member falls back to true and is logged once.
    EXPECT_EQ(Relaunch(), (RemoteConfigData{3.0f, true}));
    EXPECT_EQ(log.Count("RemoteConfigData.isActiveTransform"), 1);
}

TEST_F(RemoteConfigManagerTest, TheServerRecordIsFilledFromItsMapAndStored) {
    // The first argument is the record, the second the map laid over it. Here 1.5 comes from the
    // record and false from the text in the map, and the unknown key other is ignored.
    RemoteConfigManager::ApplyServerRecord(json::parse(R"({"coinUpdateLevelBase": 1.5})"),
                                           json::parse(R"({"isActiveTransform": "false", "other": [1]})"));
    EXPECT_EQ(RemoteConfigManager::Config(), (RemoteConfigData{1.5f, false}));
    EXPECT_EQ(Relaunch(), (RemoteConfigData{1.5f, false}));

    // The map wins over the record it fills.
    RemoteConfigManager::ApplyServerRecord(
        json::parse(R"({"coinUpdateLevelBase": 1, "isActiveTransform": false})"),
        json::parse(R"({"coinUpdateLevelBase": "4"})"));
    // The map's "4" replaces the record's 1; isActiveTransform is missing from the map and stays
    // false as the record had it.
    EXPECT_EQ(Relaunch(), (RemoteConfigData{4.0f, false}));
}

TEST_F(RemoteConfigManagerTest, AServerMessageOfTheWrongShapeIsLoggedAndSurvived) {
    RemoteConfigManager::SetConfig({7.0f, false});
    // An array cannot serve as the map, so the whole message is dropped and {7, false} stays
    // stored.
    RemoteConfigManager::ApplyServerRecord(json::object(), json::parse("[1, 2]"));
    EXPECT_EQ(Relaunch(), (RemoteConfigData{7.0f, false}))
        << "a message without a usable map changes nothing";
    EXPECT_EQ(log.Count("mapKeyValue is a JSON array"), 1);

    RemoteConfigManager::ApplyServerRecord(json("text"), json::parse(R"({"coinUpdateLevelBase": 2})"));
    // The stored false does not carry over: the unusable record is replaced by {0, true}, and the
    // map then sets 2.
    EXPECT_EQ(Relaunch(), (RemoteConfigData{2.0f, true})) << "a broken record starts from the defaults";
    EXPECT_EQ(log.Count("remoteConfigData is a JSON string"), 1);

    // Two nulls are not dropped as the array was: the result is the defaults, so the 2 stored
    // before is gone.
    RemoteConfigManager::ApplyServerRecord(json(), json());
    EXPECT_EQ(Relaunch(), RemoteConfigData{});
}

// A record with every kind Decode fills.
struct Reward {
    int32_t coins = 0;
    std::string kind;
    // Fields pairs the text of a key with the member it fills.
    static constexpr auto Fields() {
        return std::tuple{Field{"coins", &Reward::coins}, Field{"kind", &Reward::kind}};
    }
    bool operator==(const Reward&) const = default;
};

// Several members start with telling values, such as {1}, {5, "gem"} and "kept", so a test can see
// whether decoding left them, replaced them or patched them.
struct Campaign {
    bool active = false;
    int64_t endTime = 0;
    std::vector<float> weights{1};
    std::vector<Reward> rewards;
    Reward first{5, "gem"};
    Dictionary extra;
    std::string untouched = "kept";
    static constexpr auto Fields() {
        return std::tuple{Field{"active", &Campaign::active},      Field{"endTime", &Campaign::endTime},
                          Field{"weights", &Campaign::weights},    Field{"rewards", &Campaign::rewards},
                          Field{"first", &Campaign::first},        Field{"extra", &Campaign::extra},
                          Field{"untouched", &Campaign::untouched}};
    }
};

TEST(DictionaryUtilsTest, FillsScalarsListsNestedRecordsAndDictionariesAndIgnoresTheRest) {
    Campaign campaign;
    DictionaryUtils::Decode(campaign, json::parse(R"({
        "active": "true", "endTime": "1700000000000", "weights": [0.5, "2"],
        "rewards": [{"coins": 10, "kind": "coin"}, {"coins": "3"}],
        "first": {"kind": "key"}, "extra": {"a": 1, "b": "x"}, "stranger": 1
    })"));
    EXPECT_TRUE(campaign.active);
    // The number is written as text and is too large for 32 bits, so it needs the 64-bit member.
    EXPECT_EQ(campaign.endTime, 1700000000000);
    EXPECT_EQ(campaign.weights, (std::vector<float>{0.5f, 2.0f}));
    // The second entry has no kind and therefore keeps the empty text of a new Reward.
    EXPECT_EQ(campaign.rewards, (std::vector<Reward>{{10, "coin"}, {3, ""}}));
    EXPECT_EQ(campaign.first, (Reward{0, "key"})) << "a nested record is a new record, not a patch";
    // Dictionary values keep a type of their own: the 1 must arrive as a 32-bit integer, not as a
    // float or text.
    EXPECT_EQ(campaign.extra, (Dictionary{{"a", int32_t{1}}, {"b", std::string("x")}}));
    EXPECT_EQ(campaign.untouched, "kept");
}

TEST(DictionaryUtilsTest, AValueThatCannotBeConvertedLeavesItsFieldAsItWas) {
    enginetest::LogCapture log;
    Campaign campaign;
    // Each key has a fault of its own: text that is no boolean, a list with one unreadable
    // element, a number where a record belongs, and an object where a list belongs.
    DictionaryUtils::Decode(
        campaign, json::parse(R"({"active": "x", "weights": [1, "heavy"], "first": 3, "rewards": {}})"));
    EXPECT_FALSE(campaign.active);
    EXPECT_EQ(campaign.weights, (std::vector<float>{1}))
        << "a list with one bad element is not half-replaced";
    EXPECT_EQ(campaign.first, (Reward{5, "gem"}));
    // The list was empty from the start, so for this field the log line checked below is the real
    // evidence of refusal.
    EXPECT_TRUE(campaign.rewards.empty());
    for (const char* field :
         {"Campaign.active ", "Campaign.weights ", "Campaign.first ", "Campaign.rewards "})
        EXPECT_EQ(log.Count(field), 1) << field;
    // When the source itself is no object, a single message names the record and the JSON type
    // found.
    DictionaryUtils::Decode(campaign, json::parse("[1]"));
    EXPECT_EQ(log.Count("Campaign from a JSON array"), 1);
}

}  // namespace
