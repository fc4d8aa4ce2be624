// Records read from remote JSON text: by field name, numbers and booleans also as text, and never a crash.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/EngineFixture.h"
#include "game/services/remoteconfig/RemoteConfigRecords.h"
#include "game/services/remoteconfig/RemoteConfigUtils.h"

using namespace game;

namespace {

// Turns JSON text into records with CastToClass and checks both the values and the warnings logged
// on the way. A record lists its members in Fields(), where a JSON name is tied to a member
// pointer; a field that cannot be read keeps its default and costs one warning. The tests go from
// flat records to nested ones and end with text nested deeply enough to threaten the stack.
// LogCapture has to exist before the cast whose warnings it should count.
struct CastCase {
    const char* json;
    InterAdConfigs expected;
    int warnings;
};

TEST(CastToClassTest, ReadsEachFieldByNameAndKindAndWarnsForWhatItCannot) {
    // Halves round to the even neighbour: 12.5 gives 12 and 13.5 gives 14. An unknown key is
    // ignored without a warning, so that row has two, for the missing delays. Text that does not
    // parse, or is not an object, costs one for each of the three fields.
    const CastCase cases[] = {
        {R"({"Enable":false,"DelayFirst":10,"DelayBetween":5})", {false, 10, 5}, 0},
        {R"({"Enable":"false","DelayFirst":"70","DelayBetween":" 15 "})", {false, 70, 15}, 0},
        {R"({"Enable":0,"DelayFirst":12.5,"DelayBetween":13.5})", {false, 12, 14}, 0},
        {R"({"Enable":false,"Unknown":1})", {false, 70, 30}, 2},
        {R"({"Enable":"maybe","DelayFirst":"many","DelayBetween":99999999999})", {true, 70, 30}, 3},
        {R"({"Enable":null,"DelayFirst":[1],"DelayBetween":{}})", {true, 70, 30}, 3},
        {R"({"Enable": tru)", {true, 70, 30}, 3},
        {R"([true, 1, 2])", {true, 70, 30}, 3},
        {"", {true, 70, 30}, 3},
    };
    for (const CastCase& c : cases) {
        // New for each case, so the counts start from zero.
        enginetest::LogCapture log;
        EXPECT_EQ(RemoteConfigUtils::CastToClass<InterAdConfigs>(c.json), c.expected) << c.json;
        EXPECT_EQ(log.Count("RemoteConfig dont have Key "), c.warnings) << c.json;
        // The total equals the number of warnings, so nothing else was logged.
        EXPECT_EQ(static_cast<int>(log.Lines().size()), c.warnings) << c.json;
    }
}

TEST(CastToClassTest, TheWarningNamesTheFieldTheRecordAndTheReason) {
    enginetest::LogCapture log;
    const BloodObject blood = RemoteConfigUtils::CastToClass<BloodObject>(R"({"Enable":"true"})");
    EXPECT_TRUE(blood.Enable) << "a boolean written as text still enables the effect";
    EXPECT_EQ(blood.VersionCheck, "0.2.1");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0],
              "RemoteConfig dont have Key VersionCheck on BloodObject \n the key is not present");
}

// A record holding another record and a list, to see the recursive and the skipped kinds.
struct Wave {
    int32_t count = 1;
    std::string enemy = "guard";
    // The text is the key looked up in the JSON; renaming a member leaves it unchanged.
    static constexpr auto Fields() {
        return std::tuple{Field{"count", &Wave::count}, Field{"enemy", &Wave::enemy}};
    }
    bool operator==(const Wave&) const = default;
};

struct Event {
    std::string name = "none";
    Wave wave;
    // Starts non-empty, so a kept default can be told from a list that was read or cleared.
    std::vector<int32_t> bonus{7};
    double scale = 1;
    static constexpr auto Fields() {
        return std::tuple{Field{"name", &Event::name}, Field{"wave", &Event::wave},
                          Field{"bonus", &Event::bonus}, Field{"scale", &Event::scale}};
    }
};

TEST(CastToClassTest, NestedRecordsAreReadFromObjectsOrTextAndListsOnlyWhenExactlyTyped) {
    enginetest::LogCapture log;
    const Event asObject = RemoteConfigUtils::CastToClass<Event>(
        R"({"name":"siege","wave":{"count":"4","enemy":"boss"},"bonus":[1,2],"scale":"0.5"})");
    EXPECT_EQ(asObject.name, "siege");
    EXPECT_EQ(asObject.wave, (Wave{4, "boss"}));
    EXPECT_EQ(asObject.bonus, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(asObject.scale, 0.5);
    EXPECT_TRUE(log.Lines().empty());

    // The wave is a string that itself holds JSON and is read as a record. It has no enemy, so
    // "guard" stays.
    const Event asText = RemoteConfigUtils::CastToClass<Event>(
        R"({"name":"raid","wave":"{\"count\":9}","bonus":"[1]","scale":2})");
    EXPECT_EQ(asText.wave, (Wave{9, "guard"}));
    EXPECT_EQ(asText.bonus, (std::vector<int32_t>{7})) << "a list is never converted from text";
    // The warning names the nested record, not the Event around it.
    EXPECT_EQ(log.Count("Key enemy on (anonymous namespace)::Wave"), 1);
}

TEST(CastToClassTest, HostileTextIsRefusedWithoutExhaustingTheStack) {
    enginetest::LogCapture log;
    // The brackets balance, so this is valid JSON, but a parser that recurses once per level would
    // need 200000 nested calls.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    EXPECT_EQ(RemoteConfigUtils::CastToClass<InterAdConfigs>(deep), InterAdConfigs{});
    // The same depth placed under a known field, inside an outer object that is itself fine.
    const std::string deepMember = R"({"Enable":)" + deep + "}";
    EXPECT_EQ(RemoteConfigUtils::CastToClass<InterAdConfigs>(deepMember), InterAdConfigs{});
    // Two casts with three unread fields each.
    EXPECT_EQ(log.Count("RemoteConfig dont have Key "), 6);
}

}  // namespace
