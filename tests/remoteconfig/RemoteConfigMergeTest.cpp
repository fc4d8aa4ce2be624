// The fetch: status lines, the ready signal, and every remote key merged into its field by the field's type.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "RemoteConfigTestSupport.h"
#include "engine/core/GameObject.h"
#include "game/services/remoteconfig/RemoteConfigRecords.h"
#include "game/services/remoteconfig/RemoteConfigSDK.h"

using namespace game;

namespace {

// A config with one field of every kind the merge handles; its coded values differ from the service's
// static defaults, so a test can tell "unchanged" from "static default".
class TuningConfig : public RemoteConfigSDK<TuningConfig> {
public:
    std::string title = "coded";
    float speed = 2.5f;
    int32_t lives = 3;
    bool enabled = true;
    engine::Color tint{0.5f, 0.5f, 0.5f, 1};
    InterAdConfigs ads{false, 1, 2};
    // These two are bookkeeping for the tests and are absent from Fields, so no remote key can
    // reach them.
    int endLoads = 0;
    bool lastIsNew = false;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"title", &TuningConfig::title}, Field{"speed", &TuningConfig::speed},
            Field{"lives", &TuningConfig::lives}, Field{"enabled", &TuningConfig::enabled},
            Field{"tint", &TuningConfig::tint},   Field{"ads", &TuningConfig::ads},
        };
    }
    // Notes the call and its argument, then passes it on so that the base class still finishes the
    // load.
    void EndLoad(bool isNew) override {
        ++endLoads;
        lastIsNew = isNew;
        RemoteConfigSDK::EndLoad(isNew);
    }
};

// Use builds a service over a file and a config that listens to it; Fetch then runs one complete
// fetch. Tests call them in that order.
class RemoteConfigMergeTest : public rctest::RemoteConfigTest {
protected:
    // The fixture owns the service, and the services holder receives only its address.
    std::unique_ptr<FileRemoteConfigService> service;
    // The component belongs to its game object, so this pointer must not be followed once the
    // component has been destroyed.
    TuningConfig* config = nullptr;
    int loadedSignals = 0;

    // The service joins the scene before the config is created. A second call makes a new service
    // and a new config, but loadedSignals keeps counting.
    void Use(const std::filesystem::path& file) {
        service = std::make_unique<FileRemoteConfigService>(file);
        ServicesHolder::AddToScene({.remoteConfig = service.get()});
        config = engine::GameObject::Create("Tuning")->AddComponent<TuningConfig>();
        config->onLoaded.Add([this] { ++loadedSignals; });
    }
    void Fetch() {
        config->InitRemoteConfig();
        // The completion is queued for the main thread, so nothing is merged until frames have
        // run.
        Frames(2);
    }
};

TEST_F(RemoteConfigMergeTest, EveryFieldTakesTheValueOfItsKeyByType) {
    Use(WriteValues(R"({
        "title": "Night run",
        "speed": "4.75",
        "lives": 70,
        "enabled": "false",
        "tint": "#FF000080",
        "ads": "{\"Enable\":\"true\",\"DelayFirst\":\"70\",\"DelayBetween\":15}",
        "unused": 1
    })"));
    Fetch();
    EXPECT_EQ(config->title, "Night run");
    EXPECT_FLOAT_EQ(config->speed, 4.75f);
    EXPECT_EQ(config->lives, 70);
    EXPECT_FALSE(config->enabled);
    // The digits are read in pairs: FF gives 1, both 00 give 0, and 80 is 128, so alpha is 128 /
    // 255, about 0.5.
    EXPECT_EQ(config->tint, (engine::Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(config->ads, (InterAdConfigs{true, 70, 15}));
    // The key unused has no field and is passed over without a warning.
    EXPECT_EQ(log.Count("Invalid key"), 0);
    // A record may also be written as a nested object rather than as text.
    WriteValues(R"({"ads": {"Enable": false, "DelayFirst": 5, "DelayBetween": "6"}})");
    Fetch();
    EXPECT_EQ(config->ads, (InterAdConfigs{false, 5, 6}));
}

TEST_F(RemoteConfigMergeTest, MissingKeysGiveStaticDefaultsToScalarsAndLeaveRecordsAndColoursAlone) {
    Use(WriteValues("{}"));
    Fetch();
    // Scalars lose their coded values here: "coded", 2.5, 3 and true become empty, 0, 0 and false.
    // The colour and the record below keep theirs.
    EXPECT_EQ(config->title, "");
    EXPECT_EQ(config->speed, 0.0f);
    EXPECT_EQ(config->lives, 0);
    EXPECT_FALSE(config->enabled);
    EXPECT_EQ(config->tint, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(config->ads, (InterAdConfigs{false, 1, 2}));
    EXPECT_EQ(config->endLoads, 1);
}

TEST_F(RemoteConfigMergeTest, UnreadableValuesWarnAndLeaveTheirFieldUnchanged) {
    // The number for lives is above 2147483647, the largest value the field can hold; the colour
    // has five digits, a length no accepted form has; and the text for ads breaks off inside a
    // word.
    Use(WriteValues(R"({
        "speed": "fast",
        "lives": 99999999999,
        "enabled": "maybe",
        "tint": "#12345",
        "ads": "{\"Enable\": tru",
        "title": "still read"
    })"));
    Fetch();
    EXPECT_EQ(config->speed, 2.5f);
    EXPECT_EQ(config->lives, 3);
    EXPECT_TRUE(config->enabled);
    EXPECT_EQ(config->tint, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(config->title, "still read") << "one bad key does not stop the others";
    EXPECT_EQ(log.Count("Invalid key: speed--"), 1);
    EXPECT_EQ(log.Count("Invalid key: lives--"), 1);
    EXPECT_EQ(log.Count("Invalid key: enabled--"), 1);
    // Malformed record text: one warning per field, and the record is the coded one.
    EXPECT_EQ(config->ads, InterAdConfigs{});
    EXPECT_EQ(log.Count("RemoteConfig dont have Key Enable on InterAdConfigs"), 1);
    EXPECT_EQ(log.Count("RemoteConfig dont have Key DelayFirst on InterAdConfigs"), 1);
    EXPECT_EQ(config->endLoads, 1);
}

// One way a fetch can end. The mode and the task outcome are set separately, because a task may
// complete although the fetch brought nothing new; isNew says whether the file's values are
// expected.
struct StatusCase {
    FileRemoteConfigService::Mode mode;
    FetchTaskOutcome outcome;
    const char* taskLine;
    const char* statusLine;
    bool isNew;
};

class FetchStatusTest : public RemoteConfigMergeTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(FetchStatusTest, WritesItsLinesMergesAndSignalsReadyOnce) {
    const StatusCase& c = GetParam();
    Use(WriteValues(R"({"lives": 9, "title": "from the server"})"));
    service->SetMode(c.mode);
    service->SetTaskOutcome(c.outcome);
    config->InitRemoteConfig();
    // This line is written during the call itself, before any frame has run.
    EXPECT_EQ(log.Count("Fetching data..."), 1);
    EXPECT_EQ(loadedSignals, 0) << "the completion waits for the main thread's next drain";
    Frames(3);
    EXPECT_EQ(log.Count(c.taskLine), 1);
    EXPECT_EQ(log.Count(c.statusLine), 1);
    EXPECT_EQ(loadedSignals, 1);
    EXPECT_TRUE(config->loaded);
    EXPECT_EQ(config->lastIsNew, c.isNew);
    // Only a successful fetch activates the file's values; otherwise the service's static values merge.
    EXPECT_EQ(config->lives, c.isNew ? 9 : 0);
}

// Where a status line contains a time, the expected text stops after its first digits, since the
// rest changes from run to run. The throttled case pairs a completed task with isNew false.
INSTANTIATE_TEST_SUITE_P(
    Statuses, FetchStatusTest,
    ::testing::Values(StatusCase{FileRemoteConfigService::Mode::FromFile, FetchTaskOutcome::Completed,
                                 "Fetch completed successfully!",
                                 "Remote data loaded and ready (last fetch time 20", true},
                      StatusCase{FileRemoteConfigService::Mode::Failure, FetchTaskOutcome::Faulted,
                                 "Fetch encountered an error.", "Fetch failed for unknown reason", false},
                      StatusCase{FileRemoteConfigService::Mode::Throttled, FetchTaskOutcome::Completed,
                                 "Fetch completed successfully!", "Fetch throttled until 20", false},
                      StatusCase{FileRemoteConfigService::Mode::Pending, FetchTaskOutcome::Canceled,
                                 "Fetch canceled.", "Latest Fetch call still pending.", false}));

TEST_F(RemoteConfigMergeTest, AFailedFetchMergesTheValuesActivatedEarlier) {
    const auto file = WriteValues(R"({"lives": 5})");
    Use(file);
    Fetch();
    ASSERT_EQ(config->lives, 5);
    WriteValues(R"({"lives": 6})");
    service->SetMode(FileRemoteConfigService::Mode::Failure);
    // Set by hand so that every source is distinct: 5 was activated earlier, 6 is in the file, 0
    // is the static value and 1 would mean that no merge took place.
    config->lives = 1;
    Fetch();
    EXPECT_EQ(config->lives, 5) << "the last activated values, not the file nor the static default";
    EXPECT_EQ(loadedSignals, 2) << "each fetch announces readiness once";
}

TEST_F(RemoteConfigMergeTest, AMissingOrBrokenFileIsAFailedFetchThatStillSignals) {
    // The first text is not JSON at all; the other two parse but are not objects.
    for (const char* text : {"not json at all", "[1, 2, 3]", "\"text\""}) {
        Use(WriteValues(text));
        Fetch();
        EXPECT_EQ(config->endLoads, 1) << text;
        EXPECT_FALSE(config->lastIsNew) << text;
        // The old config is removed, and a frame passes, before the next round creates its own.
        engine::Component::Destroy(config);
        Frames(1);
    }
    Use(dir / "absent.json");
    Fetch();
    EXPECT_EQ(config->endLoads, 1);
    // Each of the four fetches ends in an error whose status line names the file and the reason.
    EXPECT_EQ(log.Count("Fetch encountered an error."), 4);
    EXPECT_EQ(log.Count("Fetch failed: remote configuration " + (dir / "absent.json").string()), 1);
    // Only the first text fails to parse, hence a single line with this reason.
    EXPECT_EQ(log.Count("not JSON"), 1);
}

TEST_F(RemoteConfigMergeTest, WithoutAServiceTheCodedValuesStandAndReadinessIsStillAnnounced) {
    Use("");
    // Replaces the holder made by Use with one that has no service, so the fetch finds nobody to
    // ask.
    ServicesHolder::AddToScene({});
    Fetch();
    // With no service there is no merge either: lives stays at the coded 3 instead of dropping to
    // the static 0.
    EXPECT_EQ(config->lives, 3);
    EXPECT_EQ(loadedSignals, 1);
}

TEST_F(RemoteConfigMergeTest, AConfigDestroyedBeforeItsFetchCompletesIsLeftAlone) {
    Use(WriteValues(R"({"lives": 5})"));
    config->InitRemoteConfig();
    // The fetch is under way and its completion still queued, so it arrives after the component is
    // gone. From here on the test reads only its own counter.
    engine::Component::Destroy(config);
    Frames(3);
    EXPECT_EQ(loadedSignals, 0);
}

TEST(HtmlColourTest, ParsesHexadecimalFormsAndNamesOnly) {
    struct Case {
        const char* text;
        bool ok;
        engine::Color colour;
    };
    // Three or four digits are doubled, so the 8 in "#F008" becomes 0x88; six or eight are read in
    // pairs. Names ignore case but must match whole, which rules out "reddish", and digits need
    // their leading #.
    const Case cases[] = {
        {"#F00", true, {1, 0, 0, 1}},
        {"#F008", true, {1, 0, 0, 0x88 / 255.0f}},
        {"#00ff00", true, {0, 1, 0, 1}},
        {"#0000FF40", true, {0, 0, 1, 0x40 / 255.0f}},
        {"red", true, {1, 0, 0, 1}},
        {"Grey", true, {0x80 / 255.0f, 0x80 / 255.0f, 0x80 / 255.0f, 1}},
        {"#12345", false, {}},
        {"#GG0000", false, {}},
        {"F00", false, {}},
        {"#", false, {}},
        {"", false, {}},
        {"reddish", false, {}},
    };
    for (const Case& c : cases) {
        // No case expects this colour, so finding it afterwards proves that a failed parse left
        // the output untouched.
        constexpr engine::Color kBefore{0.25f, 0.25f, 0.25f, 0.25f};
        engine::Color out = kBefore;
        EXPECT_EQ(RemoteConfigUtils::TryParseHtmlString(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.colour : kBefore) << c.text;
    }
}

TEST(ConfigValueTest, ReadsTextAsEachTypeAndRefusesNonsense) {
    // A value without text reads as zero or false in each type and does not throw.
    EXPECT_EQ(ConfigValue{}.DoubleValue(), 0.0);
    EXPECT_EQ(ConfigValue{}.LongValue(), 0);
    EXPECT_FALSE(ConfigValue{}.BooleanValue());
    // Spaces around a number are ignored, so this reads as 70.
    const ConfigValue number(" 70 ", ConfigValue::Source::Remote);
    EXPECT_EQ(number.LongValue(), 70);
    EXPECT_EQ(number.DoubleValue(), 70.0);
    for (const char* yes : {"true", "TRUE", "1", "yes", "on"})
        EXPECT_TRUE(ConfigValue(yes, ConfigValue::Source::Remote).BooleanValue()) << yes;
    for (const char* no : {"false", "0", "No", "off"})
        EXPECT_FALSE(ConfigValue(no, ConfigValue::Source::Remote).BooleanValue()) << no;
    EXPECT_THROW(ConfigValue("maybe", ConfigValue::Source::Remote).BooleanValue(), std::invalid_argument);
    // A fraction is refused, not cut to 7. The twenty nines below exceed the 64-bit range and are
    // refused with the same exception type.
    EXPECT_THROW(ConfigValue("7.5", ConfigValue::Source::Remote).LongValue(), std::invalid_argument);
    EXPECT_THROW(ConfigValue("99999999999999999999", ConfigValue::Source::Remote).LongValue(),
                 std::invalid_argument);
    // The whole text must be a number; the valid start 1.5 is not enough.
    EXPECT_THROW(ConfigValue("1.5x", ConfigValue::Source::Remote).DoubleValue(), std::invalid_argument);
}

}  // namespace

namespace {

TEST_F(RemoteConfigMergeTest, AFetchWithinTheCacheExpirationKeepsTheValuesFetchedBefore) {
    Use(WriteValues(R"({"lives": 5})"));
    int completions = 0;
    // Calls the service directly with a lifetime of one hour. The second call falls within it, so
    // the file's new 6 is not picked up, yet its completion is still delivered.
    service->FetchAsync(std::chrono::seconds{3600}, [&](FetchTaskOutcome) { ++completions; });
    WriteValues(R"({"lives": 6})");
    service->FetchAsync(std::chrono::seconds{3600}, [&](FetchTaskOutcome) { ++completions; });
    EXPECT_EQ(completions, 0) << "completions are posted to the main thread";
    Frames(1);
    EXPECT_EQ(completions, 2);
    // Fetched values become visible to GetValue only through activation.
    service->ActivateFetched();
    EXPECT_EQ(service->GetValue("lives").LongValue(), 5);
    // Zero always asks again.
    service->FetchAsync(std::chrono::seconds{0}, nullptr);
    service->ActivateFetched();
    EXPECT_EQ(service->GetValue("lives").LongValue(), 6);
    // The source tells a missing key apart from a remote value that happens to be empty or zero.
    EXPECT_EQ(service->GetValue("absent").source(), ConfigValue::Source::Static);
}

}  // namespace
