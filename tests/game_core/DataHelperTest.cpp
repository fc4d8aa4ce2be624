/*
 * Runs DataHelper's typed reads and setters on small in-memory dictionaries and checks both what a
 * call returns and what it leaves behind, because a read here may also write. Two tables hold the
 * cases: one for absent keys and values of a usable type, one for stored values of the wrong type.
 * Each row carries its operation as a lambda whose result is wrapped in a Value, so int, bool and
 * string calls share a single loop. A last test covers the key helpers on a plain string map.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/core/DataHelper.h"
#include "support/LogCapture.h"

namespace {

using game::DataHelper;
using game::Dictionary;
using game::Value;

// Every read of an absent key leaves the default behind; a present key is returned as stored.
TEST(DataHelperTest, ReadsCreateTheirDefault) {
    // A row passes only if the returned value and the whole dictionary both match, so an operation
    // that returns the right number but stores nothing, or adds a stray key, still fails.
    struct Case {
        const char* what;
        Dictionary before;
        std::function<Value(Dictionary&)> op;
        Value returned;
        Dictionary after;
    };
    const Case cases[] = {
        {"GetInt on an empty store stores the default",
         {},
         [](Dictionary& d) { return Value(DataHelper::GetInt(d, "k", 7)); },
         7,
         {{"k", 7}}},
        {"a second GetInt keeps the first default",
         {},
         [](Dictionary& d) {
             // The result is dropped on purpose: this call stores 7, so the next one finds the key
             // present and its own default of 9 is neither returned nor stored.
             DataHelper::GetInt(d, "k", 7);
             return Value(DataHelper::GetInt(d, "k", 9));
         },
         7,
         {{"k", 7}}},
        {"GetInt without a default stores 0",
         {},
         [](Dictionary& d) { return Value(DataHelper::GetInt(d, "k")); },
         0,
         {{"k", 0}}},
        {"IncreaseInt on an absent key",
         {},
         [](Dictionary& d) { return Value(DataHelper::IncreaseInt(d, "k", 3)); },
         3,
         {{"k", 3}}},
        {"IncreaseInt adds to the stored value",
         {{"k", 4}},
         [](Dictionary& d) { return Value(DataHelper::IncreaseInt(d, "k", -6)); },
         -2,
         {{"k", -2}}},
        {"IncreaseInt by nothing still stores",
         {},
         [](Dictionary& d) { return Value(DataHelper::IncreaseInt(d, "k")); },
         0,
         {{"k", 0}}},
        {"GetBool on an absent key",
         {},
         [](Dictionary& d) { return Value(DataHelper::GetBool(d, "DailyGiftDayRecieved_3", true)); },
         true,
         {{"DailyGiftDayRecieved_3", true}}},
        {"GetBool returns the stored value over the default",
         {{"b", false}},
         [](Dictionary& d) { return Value(DataHelper::GetBool(d, "b", true)); },
         false,
         {{"b", false}}},
        {"GetString on an absent key",
         {},
         [](Dictionary& d) { return Value(DataHelper::GetString(d, "s", "2024-01-01")); },
         std::string("2024-01-01"),
         {{"s", std::string("2024-01-01")}}},
        {"GetString gives an int's decimal text and keeps the int",
         {{"n", -15}},
         [](Dictionary& d) { return Value(DataHelper::GetString(d, "n", "x")); },
         std::string("-15"),
         {{"n", -15}}},
        {"GetString gives a bool's text",
         {{"t", true}, {"f", false}},
         [](Dictionary& d) { return Value(DataHelper::GetString(d, "t") + DataHelper::GetString(d, "f")); },
         std::string("TrueFalse"),
         {{"t", true}, {"f", false}}},
        {"GetValue of a string",
         {},
         [](Dictionary& d) { return Value(DataHelper::GetValue<std::string>(d, "s", "v")); },
         std::string("v"),
         {{"s", std::string("v")}}},
        {"GetValue of any type returns the stored value",
         {{"n", 5}},
         [](Dictionary& d) { return DataHelper::GetValue<Value>(d, "n", std::string("x")); },
         5,
         {{"n", 5}}},
        {"a setter replaces a value of another type",
         {{"k", true}},
         [](Dictionary& d) {
             // The key held a bool, so the setter must ignore the old type; had the bool stayed,
             // GetString would have given "True".
             DataHelper::SetValue(d, "k", "text");
             return Value(DataHelper::GetString(d, "k"));
         },
         std::string("text"),
         {{"k", std::string("text")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is const and the operations take a mutable dictionary, so each row works on
        // its own copy.
        Dictionary dict = c.before;
        EXPECT_EQ(c.op(dict), c.returned);
        EXPECT_EQ(dict, c.after);
    }
}

// A damaged record may hold any type under any key: the read takes the default, stores it in place of the
// unusable value and says so once; a second read finds the default and stays quiet.
TEST(DataHelperTest, AValueOfAnotherTypeGivesWayToTheDefaultWithOneWarning) {
    // One value is stored under the key "k"; the warning is the complete expected log line,
    // including the default as text, which for an empty string ends after the space.
    struct Case {
        const char* what;
        Value stored;
        std::function<Value(Dictionary&)> op;
        Value returned;
        Value after;
        const char* warning;
    };
    // In the IncreaseInt row the text "12" is not parsed: the read falls back to 0, which is the
    // default the warning names, and adding 1 then stores 1.
    const Case cases[] = {
        {"GetInt of a bool", true, [](Dictionary& d) { return Value(DataHelper::GetInt(d, "k", 1)); }, 1, 1,
         "Stored value of key 'k' has type bool, not int; using the default 1"},
        {"GetInt of a string", std::string("12"),
         [](Dictionary& d) { return Value(DataHelper::GetInt(d, "k")); }, 0, 0,
         "Stored value of key 'k' has type string, not int; using the default 0"},
        {"IncreaseInt of a string counts from 0", std::string("12"),
         [](Dictionary& d) { return Value(DataHelper::IncreaseInt(d, "k", 1)); }, 1, 1,
         "Stored value of key 'k' has type string, not int; using the default 0"},
        {"GetBool of an int", 1, [](Dictionary& d) { return Value(DataHelper::GetBool(d, "k", true)); }, true,
         true, "Stored value of key 'k' has type int, not bool; using the default True"},
        {"GetValue of a string from an int", 3,
         [](Dictionary& d) { return Value(DataHelper::GetValue<std::string>(d, "k", "")); }, std::string(),
         std::string(), "Stored value of key 'k' has type int, not string; using the default "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each row keeps one row's warning out of the next row's count.
        testsupport::LogCapture log;
        // The console is silenced because the warnings are expected here; the capture still
        // receives them, as the last check of the loop needs.
        engine::Log::SetConsoleEnabled(false);
        Dictionary dict{{"k", c.stored}};
        EXPECT_EQ(c.op(dict), c.returned);
        // This has to come before the second call: by then IncreaseInt finds its stored 1 and
        // moves it on to 2.
        EXPECT_EQ(dict, (Dictionary{{"k", c.after}}));
        c.op(dict);  // the stored default has the right type: no second warning
        engine::Log::SetConsoleEnabled(true);
        // Comparing the full list fails on a missing warning, on a second one and on any other
        // line logged in between.
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.warning});
    }
}

// The key helpers must also work for a map whose values are plain strings rather than Value, and
// deleting an absent key must leave the other entries alone.
TEST(DataHelperTest, KeyChecksWorkOnPlainStringMaps) {
    std::map<std::string, std::string> texts{{"a", "1"}};
    EXPECT_TRUE(DataHelper::HasKeyDictionary(texts, "a"));
    EXPECT_FALSE(DataHelper::HasKeyDictionary(texts, "b"));
    DataHelper::DeleteKeyDictionary(texts, "b");  // absent: no effect
    DataHelper::DeleteKeyDictionary(texts, "a");
    EXPECT_TRUE(texts.empty());
}

}  // namespace
