/*
 * Turns catalogue JSON into a Catalogue, or into a single error text and no catalogue. Load gets
 * the bytes from ContentFile and passes them to Parse, which builds the JSON document and lets
 * ReadCatalogue walk it, with a new ObjectReader for each JSON object. The first broken rule
 * throws a Failure carrying a JSON pointer, and Parse turns that into the message. Characters and
 * support items must be read before bosses and tunings, because these refer to them by position.
 * Parse only returns its error, while Load also logs it.
 */
#include "game/content/Catalogue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "game/content/ContentFile.h"

namespace game {
namespace {

using nlohmann::json;

// The catalogue is a few kilobytes; anything this large is not one.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

// Thrown inside the reader only, caught by Parse: the first fault ends the read, so no half catalogue
// can escape.
struct Failure {
    // Empty when the fault concerns the document as a whole; Error then leaves the pointer out of
    // the message.
    std::string pointer;
    std::string reason;
};

// Because it is marked as not returning, functions such as AsInt and Kind can end in a call to it
// without a return statement.
[[noreturn]] void Fail(std::string pointer, std::string reason) {
    throw Failure{std::move(pointer), std::move(reason)};
}

// The words carry their article so that they fit straight after "found" in a message. The default
// case takes the library's remaining kinds, binary and discarded values.
std::string Describe(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "an integer";
        case json::value_t::number_float:
            return "a fractional number";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        default:
            return "an unreadable value";
    }
}

// JSON pointer tokens escape "~" and "/" so that any key, even one we did not expect, names one place.
std::string PointerToken(std::string_view key) {
    std::string out;
    for (char c : key) {
        // Escaping in one pass keeps the "~" of an inserted "~1" from being escaped again: "a/b~c"
        // becomes "a~1b~0c".
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Cuts the value after 64 bytes, so a huge string in the file cannot swamp the message.
std::string Quoted(std::string_view s) {
    std::string out = "\"";
    out.append(s.substr(0, 64));
    if (s.size() > 64) out += "...";
    return out + "\"";
}

int AsInt(const json& v, const std::string& ptr) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // The unsigned test must come first, since is_number_integer is also true for unsigned values.
    // Read as a signed 64-bit number, 18446744073709551615 would turn into -1 and pass the range
    // test below.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(kMax))
            Fail(ptr, std::to_string(u) + " does not fit a 32-bit integer");
        return static_cast<int>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i < kMin || i > kMax) Fail(ptr, std::to_string(i) + " does not fit a 32-bit integer");
        return static_cast<int>(i);
    }
    // A number written with a fraction or an exponent ends up here too: 5.0 is stored as floating
    // point and refused, not rounded.
    Fail(ptr, "expected an integer, found " + Describe(v));
}

// Whole numbers are accepted as well, so 5 and 5.0 give the same result.
float AsFloat(const json& v, const std::string& ptr) {
    if (!v.is_number()) Fail(ptr, "expected a number, found " + Describe(v));
    const double d = v.get<double>();
    // The range is checked while the value is still a double, because converting a double beyond
    // the float range is undefined. 1e39 is a valid double but lies above the float limit of about
    // 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        Fail(ptr, "number out of range");
    return static_cast<float>(d);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes "#" followed by six or eight hex digits, in either case. With six digits the fourth
// channel keeps its initial 1, which means opaque.
std::optional<engine::Color> ParseColour(std::string_view s) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // i steps over the digit pairs, which start at i + 1 because of the "#". For "#FF8000" the
    // pairs at i = 0, 2 and 4 give 255, 128 and 0, so the channels become 1, about 0.502 and 0; at
    // i = 6 the loop ends.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = HexDigit(s[i + 1]);
        const int lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

// Reads the fields of one JSON object by name, remembering which were read so that a misspelt field is
// reported instead of silently falling back to its default.
class ObjectReader {
public:
    // Keeps a reference to the JSON object, so the document must outlive the reader. Refusing
    // anything but an object here lets Find and Finish rely on having one.
    ObjectReader(const json& object, std::string pointer) : object_(object), pointer_(std::move(pointer)) {
        if (!object_.is_object()) Fail(pointer_, "expected an object, found " + Describe(object_));
    }

    // Gives the JSON pointer of a field: "price" under "/characters/3" is "/characters/3/price".
    // The root reader has an empty pointer, so its fields start at "/".
    std::string At(std::string_view key) const { return pointer_ + "/" + PointerToken(key); }
    const std::string& Pointer() const { return pointer_; }

    // Notes the key before looking it up, so an optional field that is absent still counts as
    // known. Returns null only for an absent key: a field holding JSON null is found and then
    // fails its type check instead of taking the default.
    const json* Find(std::string_view key) {
        known_.emplace_back(key);
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }

    const json& Need(std::string_view key) {
        const json* v = Find(key);
        if (!v) Fail(At(key), "missing field");
        return *v;
    }

    int Int(std::string_view key) { return AsInt(Need(key), At(key)); }
    // The default stands in for an absent field only; a present value of the wrong type or size
    // still fails.
    int Int(std::string_view key, int def) {
        const json* v = Find(key);
        return v ? AsInt(*v, At(key)) : def;
    }
    float Float(std::string_view key) { return AsFloat(Need(key), At(key)); }
    float Float(std::string_view key, float def) {
        const json* v = Find(key);
        return v ? AsFloat(*v, At(key)) : def;
    }

    std::string String(std::string_view key) {
        const json& v = Need(key);
        if (!v.is_string()) Fail(At(key), "expected a string, found " + Describe(v));
        return v.get<std::string>();
    }

    std::string Name(std::string_view key) {
        std::string s = String(key);
        if (s.empty()) Fail(At(key), "must not be empty");
        return s;
    }

    engine::Color Colour(std::string_view key) {
        const std::string s = String(key);
        auto c = ParseColour(s);
        if (!c) Fail(At(key), "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + Quoted(s));
        return *c;
    }

    // The names used for matching are also the ones listed in the error, so the two cannot drift
    // apart.
    template <typename E, std::size_t N>
    E Kind(std::string_view key, const std::array<std::string_view, N>& names) {
        const std::string s = String(key);
        if (auto v = ParseItemKind<E>(s, names)) return *v;
        Fail(At(key), "unknown type " + Quoted(s) + " (expected " + Choices(names) + ")");
    }

    SHOP_STATUS Status(std::string_view key) {
        // Used only for the error text. The matching is done by ParseShopStatus, so a new status
        // has to be added in both places.
        static constexpr std::array<std::string_view, 4> kNames = {"OPEN", "VIDEO", "BUY", "LOCK"};
        const std::string s = String(key);
        if (auto v = ParseShopStatus(s)) return *v;
        Fail(At(key), "unknown type " + Quoted(s) + " (expected " + Choices(kNames) + ")");
    }

    /// Call after every field was read.
    void Finish() const {
        // A key that was never passed to Find is a fault. A misspelt "rangeAtack" is reported
        // here, where otherwise the reader would quietly use 5. Calling this before the last read
        // would report valid fields as unknown.
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            if (std::find(known_.begin(), known_.end(), it.key()) == known_.end())
                Fail(At(it.key()), "unknown field");
        }
    }

private:
    // Joins the names for a message, such as "OPEN, VIDEO, BUY or LOCK".
    template <std::size_t N>
    static std::string Choices(const std::array<std::string_view, N>& names) {
        std::string out;
        for (std::size_t i = 0; i < N; ++i) {
            if (i > 0) out += i + 1 == N ? " or " : ", ";
            out += names[i];
        }
        return out;
    }

    const json& object_;
    std::string pointer_;
    // Every key asked for so far, whether or not the object has it.
    std::vector<std::string> known_;
};

// Takes doubles so that integer and float fields can share it. The message prints the limit as a
// whole number, so pass whole limits. The key only locates the fault and must be the one the value
// was read from.
void AtLeast(ObjectReader& r, std::string_view key, double value, double min) {
    if (value < min) Fail(r.At(key), "must be at least " + std::to_string(static_cast<long long>(min)));
}

// A tiny number can fail here although the file holds more than 0: 1e-50 becomes 0 when AsFloat
// narrows it.
void Positive(ObjectReader& r, std::string_view key, float value) {
    if (!(value > 0)) Fail(r.At(key), "must be greater than 0");
}

// Keeps ids and list positions interchangeable, which also rules out gaps and duplicates. If the
// entry at position 2 is deleted, the next one moves there with id 3 and is refused until the ids
// are renumbered.
void CheckId(ObjectReader& r, int id, std::size_t position) {
    if (id < 0 || static_cast<std::size_t>(id) != position) {
        Fail(r.At("id"),
             "id " + std::to_string(id) + " does not equal its position " + std::to_string(position));
    }
}

// An empty array passes; callers that need entries check for that themselves.
const json& NeedArray(ObjectReader& root, std::string_view key) {
    const json& v = root.Need(key);
    if (!v.is_array()) Fail(root.At(key), "expected an array, found " + Describe(v));
    return v;
}

// Reads what support items, special skills and the transform skill have in common. It leaves
// Finish to the caller, whose own fields, such as "type", would otherwise be reported as unknown.
void ReadItemFields(ObjectReader& r, ItemConfig& item) {
    item.id = r.Int("id");
    item.IUsing = r.Kind<IUSING>("IUsing", kIUsingNames);
    item.name = r.Name("name");
    item.value = r.Int("value");
    item.preview = r.String("preview");
    item.coldown = r.Int("coldown");
    AtLeast(r, "coldown", item.coldown, 0);
}

CharacterConfig ReadCharacter(const json& j, const std::string& ptr, std::size_t position) {
    ObjectReader r(j, ptr);
    CharacterConfig c;
    c.id = r.Int("id");
    CheckId(r, c.id, position);
    c.name = r.Name("name");
    c.type = r.Status("type");
    c.maxHealth = r.Int("maxHealth");
    AtLeast(r, "maxHealth", c.maxHealth, 1);
    c.damage = r.Int("damage");
    AtLeast(r, "damage", c.damage, 0);
    c.require = r.Int("require");
    AtLeast(r, "require", c.require, 0);
    c.price = r.Int("price");
    // 0 is accepted at this point because an OPEN character may have no price; the stricter limits
    // by status follow. A BUY price has no upper limit, as it counts coins.
    AtLeast(r, "price", c.price, 0);
    // The ownership pass at start-up opens any character whose stored counter (0 when absent) reaches its
    // price, so a price of 0 would hand the character out for free.
    if (c.type != SHOP_STATUS::OPEN && c.price < 1) {
        Fail(r.At("price"), "a " + std::string(ToString(c.type)) + " character needs a price of at least 1");
    }
    // The unlock popup opens a character by storing 100 as its counter; above that a LOCK character would
    // fall back to locked at the next start, and no one watches more than 100 videos.
    if ((c.type == SHOP_STATUS::LOCK || c.type == SHOP_STATUS::VIDEO) && c.price > 100) {
        Fail(r.At("price"), "a " + std::string(ToString(c.type)) + " character's price must be at most 100");
    }
    // This field and "rangeAttack" may be left out; all the others of a character are required.
    c.coldownAttack = r.Float("coldownAttack", 1.0f);
    Positive(r, "coldownAttack", c.coldownAttack);
    c.rangeAttack = r.Float("rangeAttack", 5.0f);
    Positive(r, "rangeAttack", c.rangeAttack);
    c.mesh = r.String("mesh");
    c.material = r.Colour("material");
    c.preview = r.String("preview");
    r.Finish();
    return c;
}

SupportItemConfig ReadSupportItem(const json& j, const std::string& ptr, std::size_t position) {
    ObjectReader r(j, ptr);
    SupportItemConfig s;
    ReadItemFields(r, s);
    CheckId(r, s.id, position);
    s.type = r.Kind<SUPPORT_TYPE>("type", kSupportTypeNames);
    // The heal, shield and armour buttons and the daily gift address these positions directly.
    static constexpr SUPPORT_TYPE kFixed[] = {SUPPORT_TYPE::CURRENCY, SUPPORT_TYPE::HEALTH,
                                              SUPPORT_TYPE::SHIELD, SUPPORT_TYPE::ARMOR};
    // Position 0 and those from 4 on may hold any type. The first entry of kFixed is only there so
    // that the position can serve as the index: position 2 is compared with SHIELD. The upper
    // bound also keeps that index inside the array.
    if (position >= 1 && position <= 3 && s.type != kFixed[position]) {
        // The name table is indexed by enum value, so its order has to follow the enum.
        Fail(r.At("type"), "position " + std::to_string(position) + " must be the " +
                               std::string(kSupportTypeNames[static_cast<std::size_t>(kFixed[position])]) +
                               " item, found " +
                               std::string(kSupportTypeNames[static_cast<std::size_t>(s.type)]));
    }
    r.Finish();
    return s;
}

SpecialSkillConfig ReadSpecialSkill(const json& j, const std::string& ptr, std::size_t position) {
    ObjectReader r(j, ptr);
    SpecialSkillConfig s;
    ReadItemFields(r, s);
    CheckId(r, s.id, position);
    s.type = r.Kind<SPECIAL_TYPE>("type", kSpecialTypeNames);
    r.Finish();
    return s;
}

// There is a single transform skill, not a list, so its id has no position to be checked against.
TransformSkillConfig ReadTransformSkill(const json& j, const std::string& ptr) {
    ObjectReader r(j, ptr);
    TransformSkillConfig t;
    ReadItemFields(r, t);
    r.Finish();
    return t;
}

BossConfig ReadBoss(const json& j, const std::string& ptr, std::size_t position, std::size_t supportCount) {
    ObjectReader r(j, ptr);
    BossConfig b;
    b.id = r.Int("id");
    CheckId(r, b.id, position);
    b.name = r.Name("name");
    b.maxHealth = r.Int("maxHealth");
    AtLeast(r, "maxHealth", b.maxHealth, 1);
    b.type = r.Status("type");
    b.damage = r.Int("damage");
    AtLeast(r, "damage", b.damage, 0);
    b.coldownAttack = r.Float("coldownAttack", 1.0f);
    Positive(r, "coldownAttack", b.coldownAttack);
    b.rangeAttack = r.Float("rangeAttack", 5.0f);
    Positive(r, "rangeAttack", b.rangeAttack);
    b.mesh = r.String("mesh");
    b.material = r.Colour("material");
    b.preview = r.String("preview");
    b.moneyReward = r.Int("moneyReward", 1000);
    AtLeast(r, "moneyReward", b.moneyReward, 0);
    b.supportRewardID = r.Int("supportRewardID", 1);
    // With four support items the valid positions are 0 to 3, and 4 is refused. ReadCatalogue has
    // already insisted on at least four, so the default of 1 is always in range and supportCount -
    // 1 below cannot wrap.
    if (b.supportRewardID < 0 || static_cast<std::size_t>(b.supportRewardID) >= supportCount) {
        Fail(r.At("supportRewardID"), std::to_string(b.supportRewardID) +
                                          " is not a support item position (0.." +
                                          std::to_string(supportCount - 1) + ")");
    }
    r.Finish();
    return b;
}

CatalogueTunings ReadTunings(const json& j, const std::string& ptr, std::size_t characterCount) {
    ObjectReader r(j, ptr);
    CatalogueTunings t;
    // The current member value is passed as the default, so the defaults live only in the
    // CatalogueTunings initialisers.
    t.gunAttackMax = r.Int("gunAttackMax", t.gunAttackMax);
    AtLeast(r, "gunAttackMax", t.gunAttackMax, 0);
    t.enemyDieDistance = r.Float("enemyDieDistance", t.enemyDieDistance);
    AtLeast(r, "enemyDieDistance", t.enemyDieDistance, 0);
    t.moveSpeed = r.Float("moveSpeed", t.moveSpeed);
    Positive(r, "moveSpeed", t.moveSpeed);
    t.unlockCharacterID = r.Int("unlockCharacterID", t.unlockCharacterID);
    // 100 means no character and skips the range test. With five characters, 0 to 4 and 100 are
    // accepted, while 7 is refused.
    if (t.unlockCharacterID != Catalogue::kNoUnlockCharacter &&
        (t.unlockCharacterID < 0 || static_cast<std::size_t>(t.unlockCharacterID) >= characterCount)) {
        Fail(r.At("unlockCharacterID"),
             std::to_string(t.unlockCharacterID) + " is neither a character position nor 100 (none)");
    }
    t.percentUnlockCharacter = r.Int("percentUnlockCharacter", t.percentUnlockCharacter);
    // A step of 0 would leave the unlock bar empty for ever.
    if (t.percentUnlockCharacter < 1 || t.percentUnlockCharacter > 100) {
        Fail(r.At("percentUnlockCharacter"), "must lie between 1 and 100");
    }
    t.CountForBoss = r.Int("CountForBoss", t.CountForBoss);
    AtLeast(r, "CountForBoss", t.CountForBoss, 0);
    t.CountForPickItem = r.Int("CountForPickItem", t.CountForPickItem);
    AtLeast(r, "CountForPickItem", t.CountForPickItem, 0);
    r.Finish();
    return t;
}

Catalogue ReadCatalogue(const json& doc) {
    // The ObjectReader would refuse a non-object too, but this message says that the top level is
    // meant, as the pointer is empty there.
    if (!doc.is_object()) Fail("", "expected an object at the top level, found " + Describe(doc));
    ObjectReader root(doc, "");
    Catalogue cat;

    const json& characters = NeedArray(root, "characters");
    if (characters.empty()) Fail(root.At("characters"), "needs at least one character (the starting one)");
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // The index goes into the pointer and into the id check alike: the second entry is
        // "/characters/1" and must have id 1.
        cat.characters.push_back(
            ReadCharacter(characters[i], root.At("characters") + "/" + std::to_string(i), i));
    }
    // The stored selection defaults to 0 and the ownership passes skip it, so it must be owned from the
    // start.
    if (cat.characters[0].type != SHOP_STATUS::OPEN) {
        Fail(root.At("characters") + "/0/type",
             "the starting character must be OPEN, found " + std::string(ToString(cat.characters[0].type)));
    }

    const json& support = NeedArray(root, "supportItems");
    for (std::size_t i = 0; i < support.size(); ++i) {
        cat.supportItems.push_back(
            ReadSupportItem(support[i], root.At("supportItems") + "/" + std::to_string(i), i));
    }
    // ReadSupportItem checks the fixed positions only for entries that exist, so a list of two
    // would pass it. This makes sure positions 1 to 3 are there.
    if (cat.supportItems.size() < 4) {
        Fail(root.At("supportItems"),
             "needs at least four support items (1 heal, 2 shield, 3 armour), found " +
                 std::to_string(cat.supportItems.size()));
    }

    const json& skills = NeedArray(root, "specialSkills");
    if (skills.empty()) Fail(root.At("specialSkills"), "needs at least one special skill");
    for (std::size_t i = 0; i < skills.size(); ++i) {
        cat.specialSkills.push_back(
            ReadSpecialSkill(skills[i], root.At("specialSkills") + "/" + std::to_string(i), i));
    }

    cat.transformSkill = ReadTransformSkill(root.Need("transformSkill"), root.At("transformSkill"));

    // Unlike the other lists, this one may be empty, but the key itself must be present.
    const json& bosses = NeedArray(root, "bosses");
    for (std::size_t i = 0; i < bosses.size(); ++i) {
        cat.bosses.push_back(
            ReadBoss(bosses[i], root.At("bosses") + "/" + std::to_string(i), i, cat.supportItems.size()));
    }

    // Without this block every tuning keeps its default. Once present, it must be an object, so
    // null is a fault.
    if (const json* tunings = root.Find("tunings")) {
        cat.tunings = ReadTunings(*tunings, root.At("tunings"), cat.characters.size());
    }
    // Has to follow the lookup of "tunings", the last key asked for, or that key would be reported
    // as unknown.
    root.Finish();
    return cat;
}

// Leaves the catalogue unset, which is what makes the result test as false.
CatalogueResult Error(std::string_view source, const std::string& pointer, const std::string& reason) {
    CatalogueResult result;
    result.error = std::string(source) + ": " + (pointer.empty() ? "" : pointer + ": ") + reason;
    return result;
}

// nlohmann reports the byte offset (1-based, of the last byte read); people read lines and columns.
std::string ParseErrorReason(std::string_view text, const json::parse_error& e) {
    std::size_t line = 1, column = 1;
    const std::size_t upto = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    for (std::size_t i = 0; i < upto; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    std::string what = e.what();
    // Drop the library's own "[json.exception...] parse error at line x, column y: " prefix.
    if (auto at = what.find(": "); at != std::string::npos && what.find("parse error") < at) {
        // Skips the colon and the space after the position; a message of another shape is kept
        // whole.
        what = what.substr(at + 2);
    }
    return "JSON parse error at line " + std::to_string(line) + ", column " + std::to_string(column) +
           " (byte " + std::to_string(e.byte) + "): " + what;
}

}  // namespace

CatalogueResult Catalogue::Parse(std::string_view jsonText, std::string_view sourceName) {
    json doc;
    // Syntax and content are handled in separate blocks because their errors are located
    // differently: by line and column here, by JSON pointer below. The parse_error handler must
    // stay ahead of the std::exception one, its base class.
    try {
        doc = json::parse(jsonText);
    } catch (const json::parse_error& e) {
        return Error(sourceName, "", ParseErrorReason(jsonText, e));
    } catch (const std::exception& e) {
        return Error(sourceName, "", std::string("JSON parse error: ") + e.what());
    }
    try {
        CatalogueResult result;
        // Assigned only once the whole read has returned, so a fault midway leaves no catalogue
        // behind.
        result.catalogue = ReadCatalogue(doc);
        return result;
    } catch (const Failure& f) {
        // Failure does not derive from std::exception, so it needs this handler of its own; the
        // next one takes what the libraries throw.
        return Error(sourceName, f.pointer, f.reason);
    } catch (const std::exception& e) {
        return Error(sourceName, "", std::string("cannot read the catalogue: ") + e.what());
    }
}

CatalogueResult Catalogue::Load(const std::filesystem::path& path) {
    const std::string source = path.string();
    auto fail = [&](const std::string& reason) {
        CatalogueResult r = Error(source, "", reason);
        engine::Log::Error(r.error);
        return r;
    };
    // A missing file is an error here like any other failed read, since the result converts to
    // true only for Ok.
    const ContentFile::Result read = ContentFile::Read(path, kMaxFileBytes);
    if (!read) return fail("cannot read the file: " + read.error);
    CatalogueResult result = Parse(read.bytes, source);
    // Parse does not log, so its errors are logged here; read errors were already logged by the
    // lambda above.
    if (!result) engine::Log::Error(result.error);
    return result;
}

}  // namespace game
