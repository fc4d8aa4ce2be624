#include "game/content/StageThemes.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "game/content/DataFile.h"
#include "game/content/FieldReader.h"

namespace game {
namespace {

using nlohmann::json;

constexpr std::uintmax_t kMaxFileBytes = 1u << 20;
// Below a decimetre the floor's joints merge into a grey blur and its quads run to the tens of thousands;
// above four metres a level shows a tile or two.
constexpr double kLeastTile = 0.1, kMostTile = 4;
constexpr std::size_t kMostThemes = 64;

void ReadFloor(FieldReader& parent, StageTheme& t) {
    FieldReader r(parent.Need("floor"), parent.At("floor"));
    t.floor = r.Kind("pattern", kFloorPatternNames);
    t.floorColour = r.Colour("colour");
    t.floorAlt = r.Colour("alt");
    t.floorJoint = r.Colour("joint");
    t.tile = r.Float("tile");
    r.Between("tile", t.tile, kLeastTile, kMostTile);
    r.Finish();
}

void ReadWalls(FieldReader& parent, StageTheme& t) {
    FieldReader r(parent.Need("walls"), parent.At("walls"));
    t.wall = r.Kind("style", kWallStyleNames);
    t.wallColour = r.Colour("colour");
    t.wallTop = r.Colour("top");
    t.wallTrim = r.Colour("trim");
    r.Finish();
}

void ReadProps(FieldReader& parent, StageTheme& t) {
    FieldReader r(parent.Need("props"), parent.At("props"));
    t.props = r.Kind("kind", kPropKindNames);
    t.propColour = r.Colour("colour");
    t.propAccent = r.Colour("accent");
    r.Finish();
}

void ReadMood(FieldReader& parent, StageTheme& t) {
    FieldReader r(parent.Need("mood"), parent.At("mood"));
    t.sunTint = r.Colour("sun");
    t.ambientTint = r.Colour("ambient");
    r.Finish();
}

StageTheme ReadTheme(const json& j, const std::string& ptr) {
    FieldReader r(j, ptr);
    StageTheme t;
    ReadFloor(r, t);
    ReadWalls(r, t);
    ReadProps(r, t);
    t.disguise = r.Kind("disguise", kDisguiseNames, DisguiseKind::Barrel);
    t.ground = r.Colour("ground");
    ReadMood(r, t);
    r.Finish();
    return t;
}

StageThemes ReadThemes(const json& doc) {
    if (!doc.is_object()) FailAt("", "expected an object at the top level, found " + DescribeJson(doc));
    FieldReader root(doc, "");
    root.Find("_comment");  // a note for people
    const json& themes = root.Need("themes");
    if (!themes.is_object())
        FailAt(root.At("themes"), "expected an object of themes, found " + DescribeJson(themes));
    if (themes.empty()) FailAt(root.At("themes"), "needs at least one theme");
    if (themes.size() > kMostThemes)
        FailAt(root.At("themes"), "holds " + std::to_string(themes.size()) + " themes, more than " +
                                      std::to_string(kMostThemes));
    StageThemes out;
    for (auto it = themes.begin(); it != themes.end(); ++it) {
        const std::string ptr = root.At("themes") + "/" + PointerToken(it.key());
        if (it.key().empty()) FailAt(ptr, "a theme needs a name");
        out.themes.emplace(it.key(), ReadTheme(it.value(), ptr));
    }
    root.Finish();
    return out;
}

}  // namespace

const StageTheme* StageThemes::Find(std::string_view name) const {
    auto it = themes.find(name);
    return it == themes.end() ? nullptr : &it->second;
}

std::string StageThemes::Names() const {
    std::string out;
    for (const auto& [name, theme] : themes) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

engine::Result<StageThemes> StageThemes::Parse(std::string_view jsonText, std::string_view sourceName) {
    return DataFile::ReadDocument<StageThemes>(jsonText, sourceName, ReadThemes);
}

engine::Result<StageThemes> StageThemes::Load(const std::filesystem::path& path) {
    return DataFile::LoadDocument<StageThemes>(path, kMaxFileBytes, "a list of stage themes", ReadThemes);
}

}  // namespace game
