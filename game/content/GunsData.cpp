/*
 * Turns the JSON text of the weapons list into a checked GunsData or an error. Load and Parse
 * differ in where the text comes from; both hand ReadGuns to DataFile, and ReadGuns walks the two
 * arrays, passing their entries to ReadGun and ReadSword. A fault thrown in one of these ends the
 * whole read.
 */
#include "game/content/GunsData.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "game/content/FieldReader.h"

namespace game {
namespace {

using nlohmann::json;

// 1 MiB, passed on by Load; Parse sets no limit of its own.
constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

GunItemConfig ReadGun(const json& j, const std::string& ptr, std::size_t position) {
    FieldReader r(j, ptr);
    GunItemConfig g;
    g.ReadFields(r);
    // The index is the weapon level, so the entry at /guns/1 must carry id 1.
    r.Position("id", g.id, position);
    g.cartridge = r.Int("cartridge");
    r.AtLeast("cartridge", g.cartridge, 1);
    g.range = r.Float("range");
    r.Between("range", g.range, 0.5, 30);
    g.price = r.Int("price");
    r.AtLeast("price", g.price, 0);
    // Must follow the last read: called before "price" was asked for, it would fault on that
    // field.
    r.Finish();
    return g;
}

SwordItemConfig ReadSword(const json& j, const std::string& ptr, std::size_t position) {
    FieldReader r(j, ptr);
    SwordItemConfig s;
    s.ReadFields(r);
    r.Position("id", s.id, position);
    s.price = r.Int("price");
    r.AtLeast("price", s.price, 0);
    r.Finish();
    return s;
}

GunsData ReadGuns(const json& doc) {
    if (!doc.is_object()) FailAt("", "expected an object at the top level, found " + DescribeJson(doc));
    FieldReader root(doc, "");
    // The result is dropped on purpose: asking for the key marks it as known, so root.Finish()
    // accepts it.
    root.Find("_comment");  // a note for people
    GunsData out;
    const json& guns = root.Array("guns");
    for (std::size_t i = 0; i < guns.size(); ++i) {
        out.guns.push_back(ReadGun(guns[i], root.At("guns") + "/" + std::to_string(i), i));
    }
    // The gun button always hands out the second gun.
    if (out.guns.size() < 2) {
        FailAt(root.At("guns"), "needs at least two guns, found " + std::to_string(out.guns.size()));
    }
    const json& swords = root.Array("swords");
    for (std::size_t i = 0; i < swords.size(); ++i) {
        out.swords.push_back(ReadSword(swords[i], root.At("swords") + "/" + std::to_string(i), i));
    }
    if (out.swords.empty()) FailAt(root.At("swords"), "needs at least one sword");
    root.Finish();
    return out;
}

}  // namespace

engine::Result<GunsData> GunsData::Parse(std::string_view jsonText, std::string_view sourceName) {
    return DataFile::ReadDocument<GunsData>(jsonText, sourceName, ReadGuns);
}

engine::Result<GunsData> GunsData::Load(const std::filesystem::path& path) {
    return DataFile::LoadDocument<GunsData>(path, kMaxFileBytes, "a weapons list", ReadGuns);
}

}  // namespace game
