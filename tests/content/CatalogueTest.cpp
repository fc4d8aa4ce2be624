/*
 * Loads the shipped catalogue and deliberately broken variants of it, and checks both the values
 * that come out and the wording of the errors. ReadShipped supplies the text that most variants
 * start from: a test parses it, edits the JSON document, dumps it and hands it to
 * Catalogue::Parse, so a case differs from the shipped data only by its own edit. Errors are
 * matched by prefix and fragment, as file path, then JSON pointer, then reason. Because the
 * shipped file is the base, editing that data can fail tests here although the loader has not
 * changed.
 */
#include "game/content/Catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/base/Log.h"

namespace game {
namespace {

using nlohmann::json;

// Found from this source file's own path: the three parent_path calls strip the file name, then
// content, then tests, which leaves the directory that holds data.
const std::filesystem::path kShipped =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data/catalogue.json";

// A file that cannot be opened yields an empty string here, and json::parse then throws on it, so
// the calling test fails instead of running on no data.
std::string ReadShipped() {
    std::ifstream in(kShipped, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Pins the shipped data itself. The exact tuning values are repeated here, so retuning the game
// means changing both places.
TEST(CatalogueTest, ShippedCatalogueLoads) {
    const engine::Result<Catalogue> result = Catalogue::Load(kShipped);
    ASSERT_TRUE(result) << result.Error();
    const Catalogue& cat = *result;

    // ASSERT rather than EXPECT, because characters[0] is read next and a short list must end the
    // test first.
    ASSERT_GE(cat.characters.size(), 8u);
    EXPECT_EQ(cat.characters[0].type, SHOP_STATUS::OPEN);
    int locked = 0;
    for (std::size_t i = 0; i < cat.characters.size(); ++i) {
        const CharacterConfig& c = cat.characters[i];
        // An id doubles as a position in the list, so inserting or reordering characters means
        // renumbering those that follow.
        EXPECT_EQ(c.id, static_cast<int>(i));
        if (c.type == SHOP_STATUS::BUY) {
            // Paced by what the levels pay: a stage's boss reward is a few thousand coins.
            EXPECT_GE(c.price, 1000) << c.name;
            EXPECT_LE(c.price, 20000) << c.name;
        }
        if (c.type == SHOP_STATUS::VIDEO) {
            EXPECT_GE(c.price, 2) << c.name;
            EXPECT_LE(c.price, 5) << c.name;
        }
        if (c.type == SHOP_STATUS::LOCK) ++locked;
    }
    // The price ranges above are checked only for the types that occur, but at least one LOCK
    // character has to exist.
    EXPECT_GE(locked, 1);

    // Positions 1 to 3 have fixed roles, which the loader enforces as well; position 0 is not tied
    // to a type here.
    ASSERT_GE(cat.supportItems.size(), 4u);
    EXPECT_EQ(cat.supportItems[1].type, SUPPORT_TYPE::HEALTH);
    EXPECT_EQ(cat.supportItems[2].type, SUPPORT_TYPE::SHIELD);
    EXPECT_EQ(cat.supportItems[3].type, SUPPORT_TYPE::ARMOR);
    EXPECT_FALSE(cat.specialSkills.empty());
    // The broken cases below edit bosses[6] and bosses[11]. On a shorter list, operator[] of a
    // mutable json array would append nulls up to that index, and those cases would report another
    // fault.
    EXPECT_EQ(cat.bosses.size(), 12u);

    EXPECT_EQ(cat.tunings.gunAttackMax, 5);
    EXPECT_EQ(cat.tunings.enemyDieDistance, 2.0f);
    EXPECT_EQ(cat.tunings.moveSpeed, 1.2f);  // 5 m/s stored speed x 1.2 x the controller's 1.2: 7.2 m/s
    // 100 is the one accepted value that need not be a character position; 40, for instance, is
    // refused in the broken cases below.
    EXPECT_EQ(cat.tunings.unlockCharacterID, 100);
    EXPECT_EQ(cat.tunings.percentUnlockCharacter, 20);
    EXPECT_EQ(cat.tunings.CountForBoss, 10);
    EXPECT_EQ(cat.tunings.CountForPickItem, 3);
}

// Removes optional parts of the shipped document and expects the loader to fill them in instead of
// reporting a missing field.
TEST(CatalogueTest, OptionalFieldsTakeTheirDefaults) {
    json doc = json::parse(ReadShipped());
    // Dropping the whole section must give every tuning its default. moveSpeed shows the
    // difference: 1.2 in the shipped file, 10 without it.
    doc.erase("tunings");
    // Erasing a key that is absent does nothing, so this holds whether or not the shipped entry
    // spells these fields out.
    doc["characters"][1].erase("coldownAttack");
    doc["characters"][1].erase("rangeAttack");
    doc["bosses"][0].erase("moneyReward");
    doc["bosses"][0].erase("supportRewardID");
    // Eight hex digits are red, green, blue and alpha: FF is 1, 00 is 0, and 80 is 128, so alpha
    // is 128 / 255, about 0.5.
    doc["characters"][1]["material"] = "#FF000080";
    const engine::Result<Catalogue> result = Catalogue::Parse(doc.dump(), "data/catalogue.json");
    ASSERT_TRUE(result) << result.Error();
    const Catalogue& cat = *result;
    EXPECT_EQ(cat.characters[1].coldownAttack, 1.0f);
    EXPECT_EQ(cat.characters[1].rangeAttack, 5.0f);
    EXPECT_EQ(cat.bosses[0].moneyReward, 1000);
    EXPECT_EQ(cat.bosses[0].supportRewardID, 1);
    EXPECT_EQ(cat.tunings.moveSpeed, 10.0f);
    EXPECT_EQ(cat.tunings.percentUnlockCharacter, 20);
    EXPECT_EQ(cat.characters[1].material, (engine::Color{1, 0, 0, 128 / 255.0f}));
}

// One fault to plant in the shipped document. breakIt edits the document in place, and name serves
// only to tell the cases apart in failure messages.
struct BrokenCase {
    const char* name;
    std::function<void(json&)> breakIt;
    const char* pointer;  // expected JSON pointer of the fault
    const char* reason;   // expected words of the reason
};

// Each case should break one rule only, so that the pointer and reason found in the error belong
// to that rule. Pointers follow JSON Pointer escaping, where ~ becomes ~0 and / becomes ~1: the
// key a/b~c is reported as a~1b~0c.
TEST(CatalogueTest, EveryBrokenVariantNamesThePathTheFieldAndTheFault) {
    const BrokenCase cases[] = {
        {"missing price", [](json& d) { d["characters"][3].erase("price"); }, "/characters/3/price",
         "missing field"},
        {"price as text", [](json& d) { d["characters"][3]["price"] = "500"; }, "/characters/3/price",
         "expected an integer, found a string"},
        {"fractional price", [](json& d) { d["characters"][3]["price"] = 2.5; }, "/characters/3/price",
         "expected an integer"},
        {"price too large", [](json& d) { d["characters"][3]["price"] = 3000000000LL; },
         "/characters/3/price", "does not fit a 32-bit integer"},
        {"negative price", [](json& d) { d["characters"][3]["price"] = -1; }, "/characters/3/price",
         "at least 0"},
        {"free BUY character",
         [](json& d) {
             // A price of 0 is refused only for some types, as the general minimum is 0; setting
             // BUY raises it to 1.
             d["characters"][3]["type"] = "BUY";
             d["characters"][3]["price"] = 0;
         },
         "/characters/3/price", "at least 1"},
        {"LOCK above the unlock counter",
         [](json& d) {
             // LOCK caps the price at 100, so 101 is the first value over the limit.
             d["characters"][3]["type"] = "LOCK";
             d["characters"][3]["price"] = 101;
         },
         "/characters/3/price", "at most 100"},
        {"id not its position", [](json& d) { d["characters"][4]["id"] = 5; }, "/characters/4/id",
         "id 5 does not equal its position 4"},
        {"starting character not open",
         [](json& d) {
             // The price of 10 set with it satisfies the minimum for BUY, which leaves the type of
             // the first character as the only fault.
             d["characters"][0]["type"] = "BUY";
             d["characters"][0]["price"] = 10;
         },
         "/characters/0/type", "must be OPEN"},
        {"unknown type text", [](json& d) { d["characters"][2]["type"] = "SELL"; }, "/characters/2/type",
         "unknown type \"SELL\" (expected OPEN, VIDEO, BUY or LOCK)"},
        {"lower-case type", [](json& d) { d["characters"][2]["type"] = "buy"; }, "/characters/2/type",
         "unknown type"},
        {"misspelt optional field", [](json& d) { d["characters"][1]["rangeAtack"] = 3; },
         "/characters/1/rangeAtack", "unknown field"},
        {"odd key is escaped", [](json& d) { d["characters"][1]["a/b~c"] = 3; }, "/characters/1/a~1b~0c",
         "unknown field"},
        {"zero cooldown", [](json& d) { d["characters"][1]["coldownAttack"] = 0; },
         "/characters/1/coldownAttack", "greater than 0"},
        {"bad colour", [](json& d) { d["characters"][1]["material"] = "red"; }, "/characters/1/material",
         "expected a colour"},
        {"no health", [](json& d) { d["characters"][1]["maxHealth"] = 0; }, "/characters/1/maxHealth",
         "between 1 and 1000"},
        {"a boss no weapon can beat", [](json& d) { d["bosses"][0]["maxHealth"] = 2147483647; },
         "/bosses/0/maxHealth", "between 1 and 1000"},
        {"empty name", [](json& d) { d["characters"][1]["name"] = ""; }, "/characters/1/name",
         "must not be empty"},
        {"character not an object", [](json& d) { d["characters"][1] = 7; }, "/characters/1",
         "expected an object, found an integer"},
        {"characters not a list", [](json& d) { d["characters"] = json::object(); }, "/characters",
         "expected an array, found an object"},
        {"no characters", [](json& d) { d["characters"] = json::array(); }, "/characters",
         "at least one character"},
        {"three support items",
         [](json& d) {
             // Erasing position 3 twice removes the fourth and fifth items, since the list closes
             // up after the first erase. The shipped list therefore needs at least five items, or
             // the second erase throws.
             d["supportItems"].erase(3);
             d["supportItems"].erase(3);
         },
         "/supportItems", "at least four support items"},
        {"heal slot holds a shield", [](json& d) { d["supportItems"][1]["type"] = "SHIELD"; },
         "/supportItems/1/type", "position 1 must be the HEALTH item"},
        {"unknown support type", [](json& d) { d["supportItems"][0]["type"] = "GEMS"; },
         "/supportItems/0/type", "unknown type \"GEMS\""},
        {"support id", [](json& d) { d["supportItems"][2]["id"] = 7; }, "/supportItems/2/id",
         "does not equal"},
        {"unknown trigger", [](json& d) { d["supportItems"][2]["IUsing"] = "Hold"; },
         "/supportItems/2/IUsing", "unknown type \"Hold\" (expected Auto, Release or Click)"},
        {"skill value as text", [](json& d) { d["specialSkills"][0]["value"] = "30"; },
         "/specialSkills/0/value", "expected an integer"},
        {"unknown skill", [](json& d) { d["specialSkills"][1]["type"] = "FLY"; }, "/specialSkills/1/type",
         "unknown type"},
        {"no transform skill", [](json& d) { d.erase("transformSkill"); }, "/transformSkill",
         "missing field"},
        {"transform skill as list", [](json& d) { d["transformSkill"] = json::array(); }, "/transformSkill",
         "expected an object"},
        {"boss reward item missing", [](json& d) { d["bosses"][11]["supportRewardID"] = 9; },
         "/bosses/11/supportRewardID", "is not a support item position"},
        {"boss id", [](json& d) { d["bosses"][6]["id"] = 0; }, "/bosses/6/id",
         "does not equal its position 6"},
        {"boss cooldown as text", [](json& d) { d["bosses"][2]["coldownAttack"] = "fast"; },
         "/bosses/2/coldownAttack", "expected a number, found a string"},
        {"tuning as text", [](json& d) { d["tunings"]["moveSpeed"] = "10"; }, "/tunings/moveSpeed",
         "expected a number"},
        {"no unlock step", [](json& d) { d["tunings"]["percentUnlockCharacter"] = 0; },
         "/tunings/percentUnlockCharacter", "between 1 and 100"},
        {"unlock character out of range", [](json& d) { d["tunings"]["unlockCharacterID"] = 40; },
         "/tunings/unlockCharacterID", "neither a character position nor 100"},
        {"unknown section", [](json& d) { d["guns"] = json::array(); }, "/guns", "unknown field"},
    };
    // Parsed once and kept const; the loop copies it for each case, so one case's damage never
    // reaches the next.
    const json shipped = json::parse(ReadShipped());
    for (const auto& c : cases) {
        json doc = shipped;
        c.breakIt(doc);
        const engine::Result<Catalogue> result = Catalogue::Parse(doc.dump(), "data/catalogue.json");
        EXPECT_FALSE(result) << c.name;
        // rfind with position 0 can match only at the start, which makes this a test that the
        // error begins with the path.
        EXPECT_EQ(result.Error().rfind("data/catalogue.json: ", 0), 0u) << c.name << ": " << result.Error();
        // The colon and space end the pointer, so an error at /characters/1/price does not pass
        // for one at /characters/1.
        EXPECT_NE(result.Error().find(std::string(c.pointer) + ": "), std::string::npos)
            << c.name << ": " << result.Error();
        EXPECT_NE(result.Error().find(c.reason), std::string::npos) << c.name << ": " << result.Error();
    }
}

// These inputs fail before any field is looked at, so the error carries a line and column, or
// names the top level, instead of a JSON pointer.
TEST(CatalogueTest, UnreadableTextIsReportedWithItsPosition) {
    struct TextCase {
        const char* name;
        // A std::string and not a literal pointer, because the deep nesting case is built at run
        // time.
        std::string text;
        const char* reason;
    };
    const TextCase cases[] = {
        {"empty file", "", "JSON parse error at line 1, column 1"},
        {"truncated", "{\n  \"characters\": [\n    {\"id\": 0,", "JSON parse error at line 3"},
        {"trailing comma", "{\n  \"a\": 1,\n}", "JSON parse error at line 3, column 1"},
        {"not json", "characters = 3", "JSON parse error at line 1"},
        {"top level list", "[]", "expected an object at the top level, found an array"},
        {"top level number", "12", "expected an object at the top level"},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']'),
         "expected an object at the top level"},
        {"invalid utf-8", "{\"characters\": \"\xff\"}", "JSON parse error"},
    };
    for (const auto& c : cases) {
        const engine::Result<Catalogue> result = Catalogue::Parse(c.text, "data/catalogue.json");
        EXPECT_FALSE(result) << c.name;
        EXPECT_EQ(result.Error().rfind("data/catalogue.json: ", 0), 0u) << c.name << ": " << result.Error();
        EXPECT_NE(result.Error().find(c.reason), std::string::npos) << c.name << ": " << result.Error();
    }
}

TEST(CatalogueTest, MissingFileIsReportedWithItsPath) {
    // The console switch is shared by the whole process, so it is turned back on straight after
    // the load, before the checks, and later tests keep their log output.
    engine::Log::SetConsoleEnabled(false);
    const engine::Result<Catalogue> result = Catalogue::Load("data/no-such-catalogue.json");
    engine::Log::SetConsoleEnabled(true);
    EXPECT_FALSE(result);
    // With no document there is no pointer to give: the reason follows the path directly, and only
    // the start of the message is fixed here.
    EXPECT_EQ(result.Error().rfind("data/no-such-catalogue.json: cannot read the file", 0), 0u)
        << result.Error();
}

}  // namespace
}  // namespace game
