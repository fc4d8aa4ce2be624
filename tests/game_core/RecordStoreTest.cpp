/*
 * Checks how the GlobalData and UserData records travel to and from their files: a record is
 * encoded as a CBOR map, put in place through a temporary file, and on load decoded, converted
 * field by field to the declared types and repaired where a value is out of range. Some tests go
 * through Save, others write hand-made bytes under the record's file name and then call Load. The
 * fixture supplies the folder `dir` and the captured log `lines`; both last for a whole test, so
 * the table loops clear the log, and where needed the folder, before each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <regex>
#include <set>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/core/GlobalData.h"
#include "game/core/RecordCodec.h"
#include "game/core/StringExtensions.h"
#include "game/core/UserData.h"
#include "support/DataTestSupport.h"

namespace {

using datatest::DataFolderTest;
using datatest::FileNames;
using datatest::ReadBytes;
using datatest::WriteBytes;
using game::GlobalData;
using game::LoadResult;
using game::UserData;
using nlohmann::json;
using Status = LoadResult::Status;

// Encodes with the JSON library directly, not with the records' own codec, so a test can write
// entries no record would. Any JSON value is accepted, which the "not a map" case uses to store an
// array.
std::string Cbor(const json& map) {
    std::string bytes;
    json::to_cbor(map, bytes);
    return bytes;
}

// The flags are the opposite of their defaults, so one that Save or Load dropped would come back
// different and break the equality check. A new field needs a non-default value here, or its loss
// would go unnoticed.
GlobalData ChangedGlobal() {
    GlobalData g;
    g.admin = {true, true, true, true};
    g.setting = {false, false, false};
    g.IsFirstOpen = false;
    g.isNoAds = true;
    g.startDate = "2024-03-01";
    g.SessionDuration = 3600;
    g.SessionID = -7;
    g.FirstVisited = "2024-02-29";
    // Holds all three value types a dictionary can store. The counter is the smallest 32-bit int,
    // written as a subtraction because the literal 2147483648 does not fit an int before the minus
    // sign is applied.
    g.DailyGiftData = {{"DailyGiftStartDate", std::string("2024-03-01")},
                       {"DailyGiftDayRecieved_1", true},
                       {"DailyGiftDayRecieved_2", false},
                       {"Counter", int32_t{-2147483647 - 1}}};
    g.LanguageVersion = "v3";
    g.LanguageID = "vi";
    return g;
}

// The values sit at awkward edges: the largest 32-bit int for Currency, a key ending in a space,
// an empty key with an empty string, a count of 0 and text outside ASCII. The braces of onGameData
// follow the member order of the struct, so reordering its members silently moves these numbers to
// other fields.
UserData ChangedUser() {
    UserData u;
    u.Currency = 2147483647;
    u.onGameData = {9, 1, 6.75f, 41, 3, 8, 37, 44, 5, 6, 2, 3, 4};
    u.items = {{"CharacterItem 3", 1}, {"CharacterItemSelected ", 3},    {"GunItemItemCount_2", 0},
               {"flag", true},         {"name", std::string("héros ✓")}, {"", std::string()}};
    u.dictionary = {{"k", std::string("v")}};
    u.unlockCharacterPercent = 60;
    u.isActiveTransformSkill = true;
    return u;
}

// The names are written out in full because they are part of the stored format: with a different
// name Load would not find an existing file and would report it as Missing, and the player would
// start from defaults.
TEST(RecordFileNameTest, IsBase64OfTheLogicalName) {
    EXPECT_EQ(GlobalData::FileName(), "RmlsZUdsb2JhbERhdGE=.data");
    EXPECT_EQ(UserData::FileName(), "RmlsZVVzZXJEYXRh.data");
}

// Three bytes give four characters; one byte left over gives two characters and "==", two left
// over give three and "=". The bytes ff fe 00 split into the six-bit groups 63, 63, 56 and 0,
// hence "//4A", which would come out wrong if a char were widened with its sign.
TEST(Base64Test, EncodesEveryPaddingLengthAndHighBytes) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xff\xfe\x00", 3), "//4A"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(game::StringExtensions::Base64Encode(in), out) << in;
    // The length is passed explicitly because a view made from the bare literal would end at the
    // first zero byte and be empty. Sixteen zero bits fill three characters, and one "=" completes
    // the four.
    EXPECT_EQ(game::StringExtensions::Base64Encode(std::string_view("\0\0", 2)), "AAA=");
}

using RecordStoreTest = DataFolderTest;

TEST_F(RecordStoreTest, FirstLaunchGivesEveryDefaultAndWritesNothing) {
    GlobalData global = ChangedGlobal();  // Load must replace, not merge into, what the caller holds
    UserData user = ChangedUser();

    // A missing file must still reset the caller's record: Currency goes from 2147483647 to 1000.
    // It is an ordinary first run, so the lookup neither creates a file nor logs a line, as the
    // end of the test checks.
    EXPECT_EQ(GlobalData::Load(global, dir).status, Status::Missing);
    EXPECT_EQ(UserData::Load(user, dir).status, Status::Missing);

    EXPECT_EQ(user.Currency, 1000);
    EXPECT_EQ(user.onGameData.Health, 2);
    EXPECT_EQ(user.onGameData.Speed, 5.0f);
    EXPECT_EQ(user.onGameData.supportPick, -1);
    EXPECT_EQ(user.onGameData.CurrentStage, 0);
    EXPECT_TRUE(user.items.empty());
    EXPECT_FALSE(user.isActiveTransformSkill);
    EXPECT_EQ(global.LanguageID, "") << "a new install follows the platform's language";
    EXPECT_TRUE(global.setting.isSoundOn && global.setting.isMusicOn && global.setting.isVibrate);
    EXPECT_FALSE(global.admin.isAdmin || global.admin.isDebug || global.admin.testNotchDevices ||
                 global.admin.isShowFPS);
    EXPECT_TRUE(global.IsFirstOpen);
    EXPECT_FALSE(global.isNoAds);
    EXPECT_TRUE(FileNames(dir).empty());
    EXPECT_TRUE(lines.empty());
}

TEST_F(RecordStoreTest, EveryFieldSurvivesSaveAndLoad) {
    const GlobalData global = ChangedGlobal();
    const UserData user = ChangedUser();
    ASSERT_TRUE(global.Save(dir));
    ASSERT_TRUE(user.Save(dir));

    // Loading goes into fresh default records, so the equality below can only come from the file's
    // contents.
    GlobalData loadedGlobal;
    UserData loadedUser;
    EXPECT_EQ(GlobalData::Load(loadedGlobal, dir).status, Status::Loaded);
    EXPECT_EQ(UserData::Load(loadedUser, dir).status, Status::Loaded);
    EXPECT_EQ(loadedGlobal, global);
    EXPECT_EQ(loadedUser, user);

    // Saving again replaces the file rather than appending to it.
    UserData poorer = user;
    poorer.Currency = 3;
    ASSERT_TRUE(poorer.Save(dir));
    ASSERT_EQ(UserData::Load(loadedUser, dir).status, Status::Loaded);
    EXPECT_EQ(loadedUser.Currency, 3);
    // The exact list also shows that neither the first saves nor the replacement left a temporary
    // file behind.
    EXPECT_EQ(FileNames(dir),
              (std::vector<std::string>{"RmlsZUdsb2JhbERhdGE=.data", "RmlsZVVzZXJEYXRh.data"}));
}

TEST_F(RecordStoreTest, FileIsAMapOfFieldNamesWithTypedValues) {
    ASSERT_TRUE(ChangedUser().Save(dir));
    ASSERT_TRUE(ChangedGlobal().Save(dir));
    // Decoding with the JSON library instead of Load checks the format itself; a mistake made in
    // the same way by Save and Load would pass a round trip unseen.
    const json user = json::from_cbor(ReadBytes(dir / UserData::FileName()));
    const json global = json::from_cbor(ReadBytes(dir / GlobalData::FileName()));

    std::set<std::string> userKeys, globalKeys, onGameKeys;
    for (const auto& [k, v] : user.items())
        userKeys.insert(k);
    for (const auto& [k, v] : global.items())
        globalKeys.insert(k);
    for (const auto& [k, v] : user["onGameData"].items())
        onGameKeys.insert(k);
    // Whole sets are compared, so a renamed, missing or extra key fails. The names are what links
    // a stored entry to its field: after a rename the value in an existing file would count as
    // unknown and the field would take its default.
    EXPECT_EQ(userKeys, (std::set<std::string>{"Currency", "onGameData", "items", "dictionary",
                                               "unlockCharacterPercent", "isActiveTransformSkill"}));
    EXPECT_EQ(globalKeys, (std::set<std::string>{"admin", "setting", "IsFirstOpen", "isNoAds", "startDate",
                                                 "SessionDuration", "SessionID", "FirstVisited",
                                                 "DailyGiftData", "LanguageVersion", "LanguageID"}));
    EXPECT_EQ(onGameKeys,
              (std::set<std::string>{"ClearedStage", "Health", "Speed", "CurrentLevel", "CurrentLevelOnStage",
                                     "CurrentStage", "ClearedLevel", "ClearedMaxLevel", "ReviveCount",
                                     "RetryCount", "supportPick", "gunPick", "swordPick"}));
    EXPECT_EQ(global["admin"].size(), 4u);
    EXPECT_EQ(global["setting"].size(), 3u);

    // The types matter as well as the names, since a dictionary entry has no declared type and
    // gets back the type it was stored with.
    EXPECT_TRUE(user["Currency"].is_number_integer());
    EXPECT_TRUE(user["onGameData"]["Speed"].is_number_float());
    EXPECT_TRUE(user["isActiveTransformSkill"].is_boolean());
    EXPECT_TRUE(user["items"]["CharacterItem 3"].is_number_integer());
    EXPECT_TRUE(user["items"]["flag"].is_boolean());
    EXPECT_TRUE(user["items"]["name"].is_string());
    EXPECT_TRUE(global["admin"]["isAdmin"].is_boolean());
    EXPECT_TRUE(global["DailyGiftData"]["DailyGiftStartDate"].is_string());
}

// Unknown names are passed over whether they hold a number or a map, at the top level or inside
// onGameData, so a record can gain or lose fields and older files still load.
TEST_F(RecordStoreTest, FileFromAnotherBuildKeepsWhatItCanUse) {
    // Written by a build whose records had extra fields and lacked some of ours.
    json older = {
        {"Currency", 250},
        {"removedField", 42},
        {"removedRecord", {{"x", 1}}},
        {"onGameData", {{"CurrentLevel", 17}, {"oldSpeedBoost", 2.5}}},
        {"items", {{"CharacterItem 2", 1}}},
    };
    WriteBytes(dir / UserData::FileName(), Cbor(older));

    UserData user;
    const LoadResult result = UserData::Load(user, dir);
    EXPECT_EQ(result.status, Status::Loaded);
    EXPECT_EQ(user.Currency, 250);
    EXPECT_EQ(user.onGameData.CurrentLevel, 17);
    EXPECT_EQ(user.items, (game::Dictionary{{"CharacterItem 2", 1}}));
    // Absent from the file: defaults, including the fields of the nested record it did mention.
    EXPECT_EQ(user.onGameData.Health, 2);
    EXPECT_EQ(user.onGameData.Speed, 5.0f);
    EXPECT_EQ(user.onGameData.supportPick, -1);
    EXPECT_EQ(user.unlockCharacterPercent, 0);
    EXPECT_TRUE(user.dictionary.empty());
    EXPECT_TRUE(lines.empty()) << "unknown entries are expected, not worth a warning";
}

// Each stored entry is converted by the declared type of the field it lands in.
TEST_F(RecordStoreTest, StoredValuesAreConvertedByDeclaredType) {
    // One row feeds both records; a side left as {} is a null JSON value, which the loop replaces.
    // The flag tells whether at least one "Stored entry" warning is expected, not how many.
    struct Case {
        const char* what;
        json user;    // map written as the user record
        json global;  // map written as the global record
        std::function<void(const UserData&, const GlobalData&)> check;
        bool warns;
    };
    const Case cases[] = {
        {"float from int",
         {{"onGameData", {{"Speed", 7}}}},
         {},
         [](auto& u, auto&) { EXPECT_EQ(u.onGameData.Speed, 7.0f); },
         false},
        {"float from double",
         {{"onGameData", {{"Speed", 2.5}}}},
         {},
         [](auto& u, auto&) { EXPECT_EQ(u.onGameData.Speed, 2.5f); },
         false},
        {"float from text",
         {{"onGameData", {{"Speed", " 3.25 "}}}},
         {},
         [](auto& u, auto&) { EXPECT_EQ(u.onGameData.Speed, 3.25f); },
         false},
        {"int from double rounds half to even",
         {{"Currency", 4.5},
          {"unlockCharacterPercent", 5.5},
          {"onGameData", {{"Health", 2.5}, {"gunPick", 2.6}}}},
         {},
         [](auto& u, auto&) {
             // Halves go to the even neighbour: 4.5 becomes 4, 5.5 becomes 6 and 2.5 becomes 2,
             // where rounding halves up would give 5, 6 and 3. 2.6 is no tie and goes to 3.
             EXPECT_EQ(u.Currency, 4);
             EXPECT_EQ(u.unlockCharacterPercent, 6);
             EXPECT_EQ(u.onGameData.Health, 2);
             EXPECT_EQ(u.onGameData.gunPick, 3);
         },
         false},
        {"int from bool and text",
         {{"Currency", true}, {"unlockCharacterPercent", "+12"}},
         {},
         [](auto& u, auto&) {
             EXPECT_EQ(u.Currency, 1);
             EXPECT_EQ(u.unlockCharacterPercent, 12);
         },
         false},
        {"int that does not fit keeps the default",
         {{"Currency", 3000000000LL}, {"onGameData", {{"Health", 1e12}}}},
         {},
         [](auto& u, auto&) {
             // 3000000000 is above the int limit of 2147483647, and so is 1e12. Neither is clamped
             // or wrapped; the field keeps its default and a warning is logged.
             EXPECT_EQ(u.Currency, 1000);
             EXPECT_EQ(u.onGameData.Health, 2);
         },
         true},
        {"bool from number and text",
         {},
         {{"IsFirstOpen", 0}, {"isNoAds", "TRUE"}, {"setting", {{"isMusicOn", 0.0}}}},
         [](auto&, auto& g) {
             // Zero is false as an int and as a float, and the text is accepted in capitals. The
             // stored setting map names only isMusicOn, so isSoundOn keeps its default of true.
             EXPECT_FALSE(g.IsFirstOpen);
             EXPECT_TRUE(g.isNoAds);
             EXPECT_FALSE(g.setting.isMusicOn);
             EXPECT_TRUE(g.setting.isSoundOn);
         },
         false},
        {"string from any scalar",
         {},
         {{"startDate", 42}, {"FirstVisited", true}, {"LanguageVersion", 1.5}},
         [](auto&, auto& g) {
             EXPECT_EQ(g.startDate, "42");
             EXPECT_EQ(g.FirstVisited, "True");
             EXPECT_EQ(g.LanguageVersion, "1.5");
         },
         false},
        {"unusable entries keep defaults",
         {{"Currency", "lots"}, {"onGameData", 5}, {"items", {1, 2}}},
         {{"LanguageID", nullptr}, {"admin", "yes"}, {"IsFirstOpen", "maybe"}},
         [](auto& u, auto& g) {
             // Each entry has a shape its field cannot take, such as a number where a nested
             // record belongs or a list where a dictionary does. Only that field falls back to its
             // default, and the load as a whole still counts as Loaded.
             EXPECT_EQ(u.Currency, 1000);
             EXPECT_EQ(u.onGameData, game::OnGameData{});
             EXPECT_TRUE(u.items.empty());
             EXPECT_EQ(g.LanguageID, "");
             EXPECT_EQ(g.admin, game::AdminData{});
             EXPECT_TRUE(g.IsFirstOpen);
         },
         true},
        {"dictionary keeps int, bool and string entries",
         {{"items",
           {{"a", 1}, {"b", true}, {"c", "x"}, {"d", 1.5}, {"e", {{"nested", 1}}}, {"f", 5000000000LL}}}},
         {},
         [](auto& u, auto&) {
             // A dictionary entry has no declared type to convert to, so 1.5 is dropped rather
             // than rounded. The nested map and 5000000000, which is too large for a 32-bit int,
             // are dropped too, while their neighbours stay.
             EXPECT_EQ(u.items, (game::Dictionary{{"a", 1}, {"b", true}, {"c", std::string("x")}}));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        // A null value would be encoded as CBOR null, which is not a map, and the file would be
        // moved aside; an empty map loads with every field at its default.
        WriteBytes(dir / UserData::FileName(), Cbor(c.user.is_null() ? json::object() : c.user));
        WriteBytes(dir / GlobalData::FileName(), Cbor(c.global.is_null() ? json::object() : c.global));
        UserData user;
        GlobalData global;
        EXPECT_EQ(UserData::Load(user, dir).status, Status::Loaded);
        EXPECT_EQ(GlobalData::Load(global, dir).status, Status::Loaded);
        c.check(user, global);
        // Comparing with the flag works both ways: a conversion that should be quiet fails if it
        // warns, and a lost value fails if it does not.
        EXPECT_EQ(Logged(engine::LogLevel::Warning, "Stored entry"), c.warns);
    }
}

// Values no play can produce (a hand edit, a damaged file) are brought back on load with one warning each,
// so they are neither acted on nor saved back; everything in range is left exactly as stored.
TEST_F(RecordStoreTest, ImpossibleValuesAreRepairedOnLoadWithALineEach) {
    // NaN compares false with every number, so a test like "speed < 0" lets it through; it needs a
    // row of its own.
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        json user;
        std::function<void(const UserData&)> check;
        int warnings;
    };
    // The speed rows each need a different part of the check. 1e300 is beyond the range of a
    // float, about 3.4e38, and ends up infinite; 1e38 still fits and is finite, so only an upper
    // bound can refuse it.
    const Case cases[] = {
        {"negative progress comes back to 0",
         {{"onGameData",
           {{"CurrentStage", -3},
            {"CurrentLevel", -1},
            {"CurrentLevelOnStage", -2},
            {"ClearedLevel", -9},
            {"ClearedMaxLevel", -1},
            {"ClearedStage", -4}}}},
         [](const UserData& u) { EXPECT_EQ(u.onGameData, game::OnGameData{}); },
         6},
        {"negative coins, health and counters take their defaults",
         {{"Currency", -50},
          {"unlockCharacterPercent", -20},
          {"onGameData", {{"Health", -1}, {"ReviveCount", -5}, {"supportPick", -7}, {"gunPick", -1}}}},
         [](const UserData& u) {
             // Six bad values give six warnings. supportPick goes from -7 to its default of -1,
             // which is itself a valid value for that field, while -1 in gunPick is refused.
             EXPECT_EQ(u.Currency, 1000);
             EXPECT_EQ(u.unlockCharacterPercent, 0);
             EXPECT_EQ(u.onGameData, game::OnGameData{});
         },
         6},
        {"a speed that is not a finite non-negative number",
         {{"onGameData", {{"Speed", kNaN}}}},
         [](const UserData& u) { EXPECT_EQ(u.onGameData.Speed, 5.0f); },
         1},
        {"an infinite speed",
         {{"onGameData", {{"Speed", kInf}}}},
         [](const UserData& u) { EXPECT_EQ(u.onGameData.Speed, 5.0f); },
         1},
        {"a speed too large for a float is infinite",
         {{"onGameData", {{"Speed", 1e300}}}},
         [](const UserData& u) { EXPECT_EQ(u.onGameData.Speed, 5.0f); },
         1},
        {"a finite speed no play can reach",
         {{"onGameData", {{"Speed", 1e38}}}},
         [](const UserData& u) { EXPECT_EQ(u.onGameData.Speed, 5.0f); },
         1},
        {"a speed just past the bound",
         {{"onGameData", {{"Speed", 20.5}}}},
         [](const UserData& u) { EXPECT_EQ(u.onGameData.Speed, 5.0f); },
         1},
        {"a negative speed",
         {{"onGameData", {{"Speed", -2.5}}}},
         [](const UserData& u) { EXPECT_EQ(u.onGameData.Speed, 5.0f); },
         1},
        {"a negative item count is removed, so its reader stores its own default",
         {{"items", {{"CharacterItem 2", -4}, {"GunItemItemCount_1", -1}, {"CharacterItem 3", 1}}}},
         [](const UserData& u) {
             // Dictionary entries have no default of their own, so the two negative counts are
             // erased instead of set to 0, with one warning each.
             EXPECT_EQ(u.items, (game::Dictionary{{"CharacterItem 3", 1}}));
         },
         2},
        {"in range stays as stored",
         {{"Currency", 0},
          {"onGameData", {{"Health", 0}, {"Speed", 0.0}, {"supportPick", -1}, {"CurrentStage", 2147483647}}}},
         [](const UserData& u) {
             // These are the edges of the accepted ranges. Stored zeros must not be mistaken for
             // absent values: 0 coins stay 0 and do not turn into the default 1000.
             EXPECT_EQ(u.Currency, 0);
             EXPECT_EQ(u.onGameData.Health, 0);
             EXPECT_EQ(u.onGameData.Speed, 0.0f);
             EXPECT_EQ(u.onGameData.CurrentStage, 2147483647);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        WriteBytes(dir / UserData::FileName(), Cbor(c.user));
        UserData user;
        EXPECT_EQ(UserData::Load(user, dir).status, Status::Loaded);
        c.check(user);
        int warnings = 0;
        for (const auto& line : lines)
            warnings += line.text.find("is out of range; using") != std::string::npos;
        EXPECT_EQ(warnings, c.warnings);
        // Load has already repaired the record, so Repair returning false shows that the
        // replacement values are in range themselves and that a repair does not set off another
        // one.
        EXPECT_FALSE(user.Repair()) << "a second pass finds nothing";
    }
}

// A file that cannot be decoded loses nothing: its bytes are kept beside it, and the game starts afresh.
TEST_F(RecordStoreTest, UndecodableFileIsMovedAsideAndTheRecordStartsFromDefaults) {
    std::string truncated = Cbor(json{{"Currency", 5}, {"items", {{"CharacterItem 1", 1}}}});
    // The cut removes the last value and the final three characters of its key, so the key's
    // announced length of 15 runs past the end of the file.
    truncated.resize(truncated.size() - 4);
    // The garbage string is given its length of 17 because it contains a zero byte. An empty file
    // counts as undecodable, not as Missing. The last row opens 200 000 arrays inside each other,
    // which a decoder that recursed once per level could not survive.
    const std::pair<const char*, std::string> cases[] = {
        {"garbage", std::string("\xff\x13garbage\x00\x01 bytes", 17)},
        {"truncated", truncated},
        {"trailing bytes", Cbor(json{{"Currency", 5}}) + "xx"},
        {"not a map", Cbor(json::array({1, 2, 3}))},
        {"empty", ""},
        {"nested 200 000 levels deep", std::string(200000, '\x81') + '\x01'},
    };
    const std::regex movedName(R"(RmlsZVVzZXJEYXRh\.data\.corrupt-[0-9]+(-[0-9]+)?)");
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        // Starting each case with an empty folder keeps the copy moved aside by the previous case
        // out of this one.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        lines.clear();
        WriteBytes(dir / UserData::FileName(), bytes);

        // The record starts out changed, so finding the defaults afterwards proves that Load reset
        // it even though decoding failed.
        UserData user = ChangedUser();
        const LoadResult result = UserData::Load(user, dir);
        EXPECT_EQ(result.status, Status::MovedAside);
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.error.empty());
        EXPECT_EQ(user, UserData{});
        EXPECT_TRUE(Logged(engine::LogLevel::Error, "Failed to deserialize. Reason: " + result.error));

        // The file is moved, not copied: had it stayed in place, the next launch would fail on the
        // same bytes again. The two ASSERTs guard the reads of the moved file that follow.
        ASSERT_FALSE(std::filesystem::exists(dir / UserData::FileName()));
        ASSERT_EQ(result.movedTo.parent_path(), dir);
        EXPECT_TRUE(std::regex_match(result.movedTo.filename().string(), movedName)) << result.movedTo;
        EXPECT_EQ(ReadBytes(result.movedTo), bytes);

        // The next save writes a fresh record and leaves the preserved copy alone.
        user.Currency = 77;
        ASSERT_TRUE(user.Save(dir));
        EXPECT_EQ(ReadBytes(result.movedTo), bytes);
        UserData reloaded;
        EXPECT_EQ(UserData::Load(reloaded, dir).status, Status::Loaded);
        EXPECT_EQ(reloaded.Currency, 77);
    }
}

// Well-formed CBOR the records never write (a tag, undefined, a key that is not text...) is skipped where it
// stands, with one warning; the rest of the file still loads, known fields included.
TEST_F(RecordStoreTest, CborItemsARecordCannotHoldAreSkippedAndTheRestLoads) {
    // A user record whose map gets one more entry, `key` then `value`, both as raw CBOR.
    const auto withEntry = [](const std::string& key, const std::string& value) {
        std::string bytes = Cbor(json{{"Currency", 4321}, {"onGameData", {{"CurrentLevel", 40}}}});
        // The count has to agree with the appended entry: with it left at two, the extra bytes
        // would trail after the map, and trailing bytes make the whole file undecodable.
        bytes[0] = '\xa3';  // a map of three entries instead of two
        return bytes + key + value;
    };
    const std::string zz = "\x62zz";  // the text "zz"
    // Each byte opens an array with one element, so the single null at the end lies 100 000 levels
    // down. Skipping such a value must not use call stack for every level.
    std::string deepArrays(100000, '\x81');
    deepArrays += '\xf6';
    std::string deepMaps;
    for (int i = 0; i < 20000; ++i)
        deepMaps += "\xa1\x61k";
    deepMaps += '\x01';
    // This one is wide instead of deep: an array without a stated length, closed by a break byte,
    // so the skipping code must find the end by walking over all the elements.
    std::string emptyMaps = "\x9f" + std::string(100000, '\xa0') + "\xff";
    const std::string selfDescribed =
        "\xd9\xd9\xf7" + Cbor(json{{"Currency", 4321}, {"onGameData", {{"CurrentLevel", 40}}}});
    // The literals are split after some hex escapes because an escape takes in every hex digit
    // that follows: "\x43abc" would be read as one oversized character. Strings containing zero
    // bytes are given an explicit length for the same need of exactness.
    const struct {
        const char* what;
        std::string bytes;
        bool warned;
    } cases[] = {
        {"the self-describe tag on the whole file", selfDescribed, false},
        {"a date tag", withEntry(zz, std::string("\xc1\x1a\x00\x00\x00\x01", 6)), true},
        {"a tag on a key", withEntry("\xd8\x20" + zz, "\x01"), true},
        {"undefined", withEntry(zz, "\xf7"), true},
        {"a simple value", withEntry(zz, "\xf0"), true},
        {"a one-byte simple value", withEntry(zz, "\xf8\xff"), true},
        {"an integer key", withEntry("\x01", "\x02"), true},
        {"a map key", withEntry("\xa1\x01\x02", "\x03"), true},
        {"a byte string",
         withEntry(zz,
                   "\x43"
                   "abc"),
         true},
        {"an indefinite array of 100 000 empty maps", withEntry(zz, emptyMaps), true},
        {"arrays 100 000 deep", withEntry(zz, deepArrays), true},
        {"maps 20 000 deep", withEntry(zz, deepMaps), true},
        {"undefined beside a known field of the progress record",
         "\xa2\x68"
         "Currency"
         "\x19\x10\xe1\x6a"
         "onGameData"
         "\xa2\x6c"
         "CurrentLevel"
         "\x18\x28\x66"
         "Health"
         "\xf7",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        WriteBytes(dir / UserData::FileName(), c.bytes);
        UserData user;
        EXPECT_EQ(UserData::Load(user, dir).status, Status::Loaded);
        // Both known fields must survive in every case, which shows that the reader skipped the
        // odd item by its exact length and picked up again at the right byte.
        EXPECT_EQ(user.Currency, 4321);
        EXPECT_EQ(user.onGameData.CurrentLevel, 40);
        EXPECT_EQ(Logged(engine::LogLevel::Warning, "The stored table holds"), c.warned);
        EXPECT_EQ(FileNames(dir), std::vector<std::string>{UserData::FileName()}) << "nothing moved aside";
    }
}

TEST_F(RecordStoreTest, SavingLeavesNoTemporaryFiles) {
    UserData user = ChangedUser();
    for (int i = 0; i < 5; ++i) {
        // A different value each round gives every save new bytes, so none of the five could be
        // skipped as unchanged.
        user.Currency = i;
        ASSERT_TRUE(user.Save(dir / "nested" / "data"));  // missing folders are created
    }
    EXPECT_EQ(FileNames(dir / "nested" / "data"), std::vector<std::string>{"RmlsZVVzZXJEYXRh.data"});
}

TEST_F(RecordStoreTest, FailedSaveKeepsTheOldFileAndReportsWhy) {
    // The user record is saved first so that the failing save of the other record has a neighbour
    // whose bytes can be compared afterwards.
    ASSERT_TRUE(ChangedUser().Save(dir));
    const std::string before = ReadBytes(dir / UserData::FileName());
    // A folder in the way of the global record makes its rename fail.
    std::filesystem::create_directories(dir / GlobalData::FileName() / "occupied");

    const engine::IoResult result = ChangedGlobal().Save(dir);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find(GlobalData::FileName()), std::string::npos) << result.error;
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Failed to save a stored record"));
    EXPECT_EQ(ReadBytes(dir / UserData::FileName()), before);
    // The first name is the blocking folder itself; a temporary left by the failed save would show
    // up as a third entry.
    EXPECT_EQ(FileNames(dir),
              (std::vector<std::string>{"RmlsZUdsb2JhbERhdGE=.data", "RmlsZVVzZXJEYXRh.data"}));
}

// Every save replaces the file through a new temporary, so a new inode says the file was written.
ino_t InodeOf(const std::filesystem::path& file) {
    // The keyword is needed because the struct and the function share the name stat. The braces
    // zero the struct, so after a failed call, which EXPECT reports without stopping, the result
    // is 0 rather than garbage.
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return info.st_ino;
}

// In a running game a save that would write the bytes already there writes nothing (no sync, no wait);
// every real change is still written, and so is a file that went missing.
TEST_F(RecordStoreTest, UnchangedRecordIsNotWrittenAgainButEveryChangeIs) {
    // The engine has to exist for the whole test, since skipping a save of equal bytes applies to
    // a running game.
    engine::Engine engine;
    const std::filesystem::path file = dir / UserData::FileName();
    UserData user = ChangedUser();
    ASSERT_TRUE(user.Save(dir));
    const ino_t first = InodeOf(file);

    ASSERT_TRUE(user.Save(dir));
    EXPECT_EQ(InodeOf(file), first) << "the same bytes again";

    user.Currency = 12;
    ASSERT_TRUE(user.Save(dir));
    // The new temporary is created while the old file still holds its inode, so a real write
    // cannot end up with the same number.
    const ino_t changed = InodeOf(file);
    EXPECT_NE(changed, first) << "a changed record";

    // This holds only if encoding a loaded record gives back the file's bytes exactly; an encoder
    // with unstable entry order or changed number types would write the file again.
    UserData loaded;
    ASSERT_EQ(UserData::Load(loaded, dir).status, Status::Loaded);
    ASSERT_TRUE(loaded.Save(dir));
    EXPECT_EQ(InodeOf(file), changed) << "a record saved as it was loaded";

    // Remembering the last bytes saved is not enough to skip a write: nothing in the record has
    // changed, yet the save must notice that the file is gone. Reading 12 back proves that the new
    // file is complete.
    std::filesystem::remove(file);
    ASSERT_TRUE(loaded.Save(dir));
    UserData reloaded;
    ASSERT_EQ(UserData::Load(reloaded, dir).status, Status::Loaded) << "a removed file is written again";
    EXPECT_EQ(reloaded.Currency, 12);
}

}  // namespace
