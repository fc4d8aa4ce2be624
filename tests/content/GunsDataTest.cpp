/*
 * Checks the weapon list read from JSON, first as shipped and then with single faults put into a
 * small valid document. Load reads the real file and Parse takes text with a source name; a
 * failure must give the path of the field and the reason, word for word. The shipped test also
 * holds the order of the guns to account, since ids must match positions and prices must rise
 * along the list.
 */
#include "game/content/GunsData.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace game {
namespace {

using nlohmann::json;

// Found relative to this source file, three folders up, so the path depends on where the test
// source lies.
const std::filesystem::path kShipped =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data/guns.json";

TEST(GunsDataTest, ShippedWeaponsHaveTwoGunsAndASword) {
    const engine::Result<GunsData> result = GunsData::Load(kShipped);
    ASSERT_TRUE(result) << result.Error();
    const GunsData& weapons = *result;
    ASSERT_GE(weapons.guns.size(), 2u);
    ASSERT_GE(weapons.swords.size(), 1u);
    for (std::size_t i = 0; i < weapons.guns.size(); ++i) {
        EXPECT_EQ(weapons.guns[i].id, static_cast<int>(i));
        EXPECT_GE(weapons.guns[i].cartridge, 1);
        // The first gun has no predecessor, and i - 1 would wrap round for an unsigned 0. Prices
        // must rise strictly: two guns at the same price fail.
        if (i > 0) {
            EXPECT_GT(weapons.guns[i].price, weapons.guns[i - 1].price) << "level " << i;
        }
    }
}

TEST(GunsDataTest, BrokenWeaponsNameThePathTheFieldAndTheFault) {
    struct Case {
        std::function<void(json&)> breakIt;
        const char* message;
    };
    // Neighbouring cases separate checks on one field: a cartridge of 0 is an integer below the
    // minimum, while 2.5 fails as a fraction. Erasing gun 1 leaves one gun, under the required
    // two. Swords take no range, so giving them one is an unknown field and not a bad value.
    const Case cases[] = {
        {[](json& d) { d["guns"][1]["range"] = "far"; },
         "data/guns.json: /guns/1/range: expected a number, found a string"},
        {[](json& d) { d["guns"][1]["range"] = 0; },
         "data/guns.json: /guns/1/range: must lie between 0.5 and 30"},
        {[](json& d) { d["guns"][0]["cartridge"] = 0; },
         "data/guns.json: /guns/0/cartridge: must be at least 1"},
        {[](json& d) { d["guns"][1]["cartridge"] = 2.5; },
         "data/guns.json: /guns/1/cartridge: expected an integer, found a fractional number"},
        {[](json& d) { d["guns"][1]["coldown"] = -1; },
         "data/guns.json: /guns/1/coldown: must be at least 0"},
        {[](json& d) { d["guns"][1]["id"] = 0; },
         "data/guns.json: /guns/1/id: id 0 does not equal its position 1"},
        {[](json& d) { d["guns"][1].erase("price"); }, "data/guns.json: /guns/1/price: missing field"},
        {[](json& d) { d["guns"].erase(1); }, "data/guns.json: /guns: needs at least two guns, found 1"},
        {[](json& d) { d["swords"] = json::array(); }, "data/guns.json: /swords: needs at least one sword"},
        {[](json& d) { d["swords"][0]["range"] = 3; }, "data/guns.json: /swords/0/range: unknown field"},
        {[](json& d) { d["swords"][0]["IUsing"] = "Swing"; },
         "data/guns.json: /swords/0/IUsing: unknown type \"Swing\" (expected Auto, Release or Click)"},
    };
    const json base = json::parse(R"({
      "guns": [
        {"id": 0, "IUsing": "Click", "name": "Pistol", "value": 0, "preview": "p", "coldown": 1, "cartridge": 3, "range": 6, "price": 0},
        {"id": 1, "IUsing": "Click", "name": "Revolver", "value": 0, "preview": "r", "coldown": 1, "cartridge": 5, "range": 7, "price": 900}
      ],
      "swords": [{"id": 0, "IUsing": "Auto", "name": "Tanto", "value": 0, "preview": "t", "coldown": 0, "price": 0}]
    })");
    // The undamaged document must parse first. Otherwise the cases below could fail for a reason
    // that has nothing to do with their change.
    ASSERT_TRUE(GunsData::Parse(base.dump(), "data/guns.json"));
    for (const Case& c : cases) {
        json doc = base;
        c.breakIt(doc);
        const engine::Result<GunsData> result = GunsData::Parse(doc.dump(), "data/guns.json");
        EXPECT_FALSE(result);
        EXPECT_EQ(result.Error(), c.message);
    }
}

}  // namespace
}  // namespace game
