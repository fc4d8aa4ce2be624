/*
 * Checks the themes that give stages their look, both as shipped and as parsed from text. The
 * shipped files are loaded together, since a stage refers to its theme by name and the name must
 * resolve. The parsing tests start from one small valid document: one reads its values back, the
 * other damages a copy in a single place and compares the entire error text. That text is part of
 * the contract: source name, path to the field, then the reason.
 */
#include "game/content/StageThemes.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/content/StageList.h"

namespace game {
namespace {

using nlohmann::json;

const std::filesystem::path kRoot = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();

TEST(StageThemesTest, EveryShippedStageWearsAThemeOfItsOwn) {
    const engine::Result<StageThemes> themes = StageThemes::Load(kRoot / "data/themes.json");
    ASSERT_TRUE(themes) << themes.Error();
    const engine::Result<StageList> stages = StageList::Load(kRoot / "data/stages.json");
    ASSERT_TRUE(stages) << stages.Error();
    ASSERT_EQ(stages->themes.size(), static_cast<size_t>(StageList::kStageScenes));
    std::set<std::string> worn;
    // The set drops duplicates, so its size equals the list's only when no two stages share a
    // theme. With names a, b, a it would hold 2 against 3.
    for (const std::string& name : stages->themes) {
        EXPECT_NE(themes->Find(name), nullptr) << name;
        worn.insert(name);
    }
    // Twelve stages that look like two was the fault this file mends.
    EXPECT_EQ(worn.size(), stages->themes.size());
}

// Each call parses a new document, so an edit in one case can't leak into the next. The disguise
// field is left out because a test below relies on its default.
json ValidDoc() {
    return json::parse(R"({"themes": {"harbour": {
        "floor": {"pattern": "planks", "colour": "#BE8E5C", "alt": "#A97A4A", "joint": "#5E4431", "tile": 0.4},
        "walls": {"style": "brick", "colour": "#A8573F", "top": "#D9C7A6", "trim": "#6E3A2C"},
        "props": {"kind": "drums", "colour": "#BB874E", "accent": "#7A5230"},
        "ground": "#2E6A80",
        "mood": {"sun": "#FFF4E6", "ambient": "#FFFFFF"}}}})");
}

TEST(StageThemesTest, AThemeReadsEveryPart) {
    const engine::Result<StageThemes> read = StageThemes::Parse(ValidDoc().dump(), "themes.json");
    ASSERT_TRUE(read) << read.Error();
    // Find gives null for an unknown name, so this dereference needs the key to match the one in
    // ValidDoc.
    const StageTheme& t = *read->Find("harbour");
    EXPECT_EQ(t.floor, FloorPattern::Planks);
    EXPECT_FLOAT_EQ(t.tile, 0.4f);
    EXPECT_EQ(t.wall, WallStyle::Brick);
    EXPECT_EQ(t.props, PropKind::Drums);
    // Colour channels are stored as 0 to 1: the last pair of #2E6A80 is 0x80, and 128 / 255 is
    // about 0.502.
    EXPECT_NEAR(t.ground.b, 0x80 / 255.0f, 1e-6);
    EXPECT_NEAR(t.sunTint.b, 0xE6 / 255.0f, 1e-6);
    // A theme that names no disguise hides the hero as a barrel; one that names one gets it.
    EXPECT_EQ(t.disguise, DisguiseKind::Barrel);
    json doc = ValidDoc();
    doc["themes"]["harbour"]["disguise"] = "sandbags";
    const engine::Result<StageThemes> named = StageThemes::Parse(doc.dump(), "themes.json");
    ASSERT_TRUE(named) << named.Error();
    EXPECT_EQ(named->Find("harbour")->disguise, DisguiseKind::Sandbags);
}

TEST(StageThemesTest, AFaultyThemeIsRefusedWithWhereAndWhy) {
    const struct {
        const char* name;
        // Makes one change to a valid document, so the expected message can have no other cause.
        std::function<void(json&)> breakIt;
        // Compared in full, including the list of accepted names and its order. Adding a floor
        // pattern or a disguise to the parser means updating the text here too.
        std::string message;
    } cases[] = {
        {"unknown pattern", [](json& d) { d["themes"]["harbour"]["floor"]["pattern"] = "lava"; },
         "themes.json: /themes/harbour/floor/pattern: unknown type \"lava\" (expected tiles, checker, "
         "planks, "
         "flagstones, lawn or herringbone)"},
        {"tile too small", [](json& d) { d["themes"]["harbour"]["floor"]["tile"] = 0.01; },
         "themes.json: /themes/harbour/floor/tile: must lie between 0.1 and 4"},
        {"bad colour", [](json& d) { d["themes"]["harbour"]["walls"]["top"] = "red"; },
         "themes.json: /themes/harbour/walls/top: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found "
         "\"red\""},
        {"missing props", [](json& d) { d["themes"]["harbour"].erase("props"); },
         "themes.json: /themes/harbour/props: missing field"},
        {"misspelt field", [](json& d) { d["themes"]["harbour"]["mood"]["sunn"] = "#FFFFFF"; },
         "themes.json: /themes/harbour/mood/sunn: unknown field"},
        {"unknown disguise", [](json& d) { d["themes"]["harbour"]["disguise"] = "bush"; },
         "themes.json: /themes/harbour/disguise: unknown type \"bush\" (expected barrel, crate, drum, "
         "planter, "
         "stall, rack, sandbags, cabinet or bale)"},
        {"no themes", [](json& d) { d["themes"] = json::object(); },
         "themes.json: /themes: needs at least one theme"},
    };
    for (const auto& c : cases) {
        json doc = ValidDoc();
        c.breakIt(doc);
        const engine::Result<StageThemes> read = StageThemes::Parse(doc.dump(), "themes.json");
        // Stops at the first document that is wrongly accepted, as there would be no error to
        // read. A message that merely differs lets the remaining cases run.
        ASSERT_FALSE(read) << c.name;
        EXPECT_EQ(read.Error(), c.message) << c.name;
    }
}

}  // namespace
}  // namespace game
