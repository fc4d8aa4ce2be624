/*
 * Turns the JSON catalogue into plain records and refuses it at the first fault. Parse and Load
 * hand ReadCatalogue to DataFile, which supplies the parsed document and turns a thrown fault into
 * an error message. ReadCatalogue calls one reader per kind of entry, passing along the entry's
 * JSON pointer so that a fault names its exact place. The order matters: bosses are checked
 * against the number of support items, and tunings against the number of characters, so those
 * lists are read first.
 */
#include "game/content/Catalogue.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "game/content/DataFile.h"
#include "game/content/FieldReader.h"

namespace game {
namespace {

// A boss of two billion health cannot be beaten by weapons that deal a few points a hit; shipped bosses
// have 6 to 17 and characters 3 to 6.
constexpr double kMostHealth = 1000;

using nlohmann::json;

// The catalogue is a few kilobytes; anything this large is not one.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

// Shared by characters and bosses, so both accept the same four words.
SHOP_STATUS Status(FieldReader& r, std::string_view key) {
    static constexpr std::array<std::string_view, 4> kNames = {"OPEN", "VIDEO", "BUY", "LOCK"};
    return r.Kind<SHOP_STATUS>(key, kNames);
}

CharacterConfig ReadCharacter(const json& j, const std::string& ptr, std::size_t position) {
    FieldReader r(j, ptr);
    CharacterConfig c;
    c.id = r.Int("id");
    // The id is also part of the key of the stored ownership counter. Moving a character in the
    // list therefore changes its id, and with it the counter in existing saves that decides
    // whether it is owned.
    r.Position("id", c.id, position);
    c.name = r.Name("name");
    c.type = Status(r, "type");
    c.maxHealth = r.Int("maxHealth");
    r.Between("maxHealth", c.maxHealth, 1, kMostHealth);
    c.damage = r.Int("damage");
    r.AtLeast("damage", c.damage, 0);
    c.require = r.Int("require");
    r.AtLeast("require", c.require, 0);
    c.price = r.Int("price");
    r.AtLeast("price", c.price, 0);
    // The ownership pass at start-up opens any character whose stored counter (0 when absent) reaches its
    // price, so a price of 0 would hand the character out for free.
    if (c.type != SHOP_STATUS::OPEN && c.price < 1) {
        FailAt(r.At("price"),
               "a " + std::string(ToString(c.type)) + " character needs a price of at least 1");
    }
    // The unlock popup opens a character by storing 100 as its counter; above that a LOCK character would
    // fall back to locked at the next start, and no one watches more than 100 videos.
    if ((c.type == SHOP_STATUS::LOCK || c.type == SHOP_STATUS::VIDEO) && c.price > 100) {
        // BUY is exempt from this limit: its price is in coins, and UpdateData opens it on a
        // counter above 0 whatever the price.
        FailAt(r.At("price"),
               "a " + std::string(ToString(c.type)) + " character's price must be at most 100");
    }
    // The second argument stands in when the key is absent, and the check below runs on that value
    // too.
    c.coldownAttack = r.Float("coldownAttack", 1.0f);
    r.Positive("coldownAttack", c.coldownAttack);
    c.rangeAttack = r.Float("rangeAttack", 5.0f);
    r.Positive("rangeAttack", c.rangeAttack);
    c.mesh = r.String("mesh");
    c.material = r.Colour("material");
    c.preview = r.String("preview");
    r.Finish();
    return c;
}

SupportItemConfig ReadSupportItem(const json& j, const std::string& ptr, std::size_t position) {
    FieldReader r(j, ptr);
    SupportItemConfig s;
    // Fills the id that the position check needs, so it has to come first. The same reader then
    // goes on to the item's own type field.
    s.ReadFields(r);
    r.Position("id", s.id, position);
    s.type = r.Kind<SUPPORT_TYPE>("type", kSupportTypeNames);
    // The heal, shield and armour buttons and the daily gift address these positions directly.
    static constexpr SUPPORT_TYPE kFixed[] = {SUPPORT_TYPE::CURRENCY, SUPPORT_TYPE::HEALTH,
                                              SUPPORT_TYPE::SHIELD, SUPPORT_TYPE::ARMOR};
    // The array is indexed by position, so its first entry is a mere filler: position 0 is not
    // checked and may hold another type. The range test comes first because positions from 4 on
    // lie beyond the array. A HEALTH item at position 2, for example, is refused because kFixed[2]
    // is SHIELD.
    if (position >= 1 && position <= 3 && s.type != kFixed[position]) {
        FailAt(r.At("type"), "position " + std::to_string(position) + " must be the " +
                                 std::string(kSupportTypeNames[static_cast<std::size_t>(kFixed[position])]) +
                                 " item, found " +
                                 std::string(kSupportTypeNames[static_cast<std::size_t>(s.type)]));
    }
    r.Finish();
    return s;
}

SpecialSkillConfig ReadSpecialSkill(const json& j, const std::string& ptr, std::size_t position) {
    FieldReader r(j, ptr);
    SpecialSkillConfig s;
    s.ReadFields(r);
    r.Position("id", s.id, position);
    s.type = r.Kind<SPECIAL_TYPE>("type", kSpecialTypeNames);
    r.Finish();
    return s;
}

// There is a single transform skill rather than a list, so its id is read but not compared with a
// position.
TransformSkillConfig ReadTransformSkill(const json& j, const std::string& ptr) {
    FieldReader r(j, ptr);
    TransformSkillConfig t;
    t.ReadFields(r);
    r.Finish();
    return t;
}

BossConfig ReadBoss(const json& j, const std::string& ptr, std::size_t position, std::size_t supportCount) {
    FieldReader r(j, ptr);
    BossConfig b;
    b.id = r.Int("id");
    r.Position("id", b.id, position);
    b.name = r.Name("name");
    b.maxHealth = r.Int("maxHealth");
    r.Between("maxHealth", b.maxHealth, 1, kMostHealth);
    b.type = Status(r, "type");
    b.damage = r.Int("damage");
    r.AtLeast("damage", b.damage, 0);
    b.coldownAttack = r.Float("coldownAttack", 1.0f);
    r.Positive("coldownAttack", b.coldownAttack);
    b.rangeAttack = r.Float("rangeAttack", 5.0f);
    r.Positive("rangeAttack", b.rangeAttack);
    b.mesh = r.String("mesh");
    b.material = r.Colour("material");
    b.preview = r.String("preview");
    b.moneyReward = r.Int("moneyReward", 1000);
    r.AtLeast("moneyReward", b.moneyReward, 0);
    // Left out, the reward is position 1, the heal item.
    b.supportRewardID = r.Int("supportRewardID", 1);
    // With four support items, 0 to 3 pass while -1 and 4 fail. The supportCount - 1 in the
    // message cannot wrap below zero, because ReadCatalogue refuses fewer than four support items
    // before it reads a boss.
    if (b.supportRewardID < 0 || static_cast<std::size_t>(b.supportRewardID) >= supportCount) {
        FailAt(r.At("supportRewardID"), std::to_string(b.supportRewardID) +
                                            " is not a support item position (0.." +
                                            std::to_string(supportCount - 1) + ")");
    }
    r.Finish();
    return b;
}

CatalogueTunings ReadTunings(const json& j, const std::string& ptr, std::size_t characterCount) {
    FieldReader r(j, ptr);
    // The record starts with its defaults and each read offers the current value as the fallback,
    // so a tunings object may name just the values it changes. The defaults pass through the same
    // range checks.
    CatalogueTunings t;
    t.gunAttackMax = r.Int("gunAttackMax", t.gunAttackMax);
    r.AtLeast("gunAttackMax", t.gunAttackMax, 0);
    t.enemyDieDistance = r.Float("enemyDieDistance", t.enemyDieDistance);
    r.AtLeast("enemyDieDistance", t.enemyDieDistance, 0);
    t.moveSpeed = r.Float("moveSpeed", t.moveSpeed);
    r.Positive("moveSpeed", t.moveSpeed);
    t.unlockCharacterID = r.Int("unlockCharacterID", t.unlockCharacterID);
    // The value for "no character" is let through before the position test. With five characters,
    // 0 to 4 and 100 pass, while 5 and -1 fail.
    if (t.unlockCharacterID != Catalogue::kNoUnlockCharacter &&
        (t.unlockCharacterID < 0 || static_cast<std::size_t>(t.unlockCharacterID) >= characterCount)) {
        FailAt(r.At("unlockCharacterID"),
               std::to_string(t.unlockCharacterID) + " is neither a character position nor 100 (none)");
    }
    t.percentUnlockCharacter = r.Int("percentUnlockCharacter", t.percentUnlockCharacter);
    // A step of 0 would leave the unlock bar empty for ever.
    if (t.percentUnlockCharacter < 1 || t.percentUnlockCharacter > 100) {
        FailAt(r.At("percentUnlockCharacter"), "must lie between 1 and 100");
    }
    t.CountForBoss = r.Int("CountForBoss", t.CountForBoss);
    r.AtLeast("CountForBoss", t.CountForBoss, 0);
    t.CountForPickItem = r.Int("CountForPickItem", t.CountForPickItem);
    r.AtLeast("CountForPickItem", t.CountForPickItem, 0);
    r.Finish();
    return t;
}

Catalogue ReadCatalogue(const json& doc) {
    // Tested before a FieldReader is put on the document. The empty pointer makes the message
    // speak of the document as a whole.
    if (!doc.is_object()) FailAt("", "expected an object at the top level, found " + DescribeJson(doc));
    FieldReader root(doc, "");
    Catalogue cat;

    const json& characters = root.Array("characters");
    if (characters.empty()) FailAt(root.At("characters"), "needs at least one character (the starting one)");
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // The pointer grows with the index, so a bad price in the fourth character is reported at
        // /characters/3/price.
        cat.characters.push_back(
            ReadCharacter(characters[i], root.At("characters") + "/" + std::to_string(i), i));
    }
    // The stored selection defaults to 0 and the ownership passes skip it, so it must be owned from the
    // start.
    if (cat.characters[0].type != SHOP_STATUS::OPEN) {
        FailAt(root.At("characters") + "/0/type",
               "the starting character must be OPEN, found " + std::string(ToString(cat.characters[0].type)));
    }

    const json& support = root.Array("supportItems");
    for (std::size_t i = 0; i < support.size(); ++i) {
        cat.supportItems.push_back(
            ReadSupportItem(support[i], root.At("supportItems") + "/" + std::to_string(i), i));
    }
    // Checked after the entries are read, so a faulty entry is reported before a list that is too
    // short. Four are needed because position 0 exists too, which puts the armour at position 3.
    if (cat.supportItems.size() < 4) {
        FailAt(root.At("supportItems"),
               "needs at least four support items (1 heal, 2 shield, 3 armour), found " +
                   std::to_string(cat.supportItems.size()));
    }

    const json& skills = root.Array("specialSkills");
    if (skills.empty()) FailAt(root.At("specialSkills"), "needs at least one special skill");
    for (std::size_t i = 0; i < skills.size(); ++i) {
        cat.specialSkills.push_back(
            ReadSpecialSkill(skills[i], root.At("specialSkills") + "/" + std::to_string(i), i));
    }

    cat.transformSkill = ReadTransformSkill(root.Need("transformSkill"), root.At("transformSkill"));

    const json& bosses = root.Array("bosses");
    for (std::size_t i = 0; i < bosses.size(); ++i) {
        cat.bosses.push_back(
            ReadBoss(bosses[i], root.At("bosses") + "/" + std::to_string(i), i, cat.supportItems.size()));
    }

    // The whole section is optional: without it the catalogue keeps the defaults of
    // CatalogueTunings.
    if (const json* tunings = root.Find("tunings")) {
        cat.tunings = ReadTunings(*tunings, root.At("tunings"), cat.characters.size());
    }
    root.Finish();
    return cat;
}

}  // namespace

// Works on the caller's reader and does not finish it, because the caller may still have fields of
// its own to read. The id is not checked here either, since the position is known to the caller
// alone. A negative value is accepted, whereas a negative coldown is refused.
void ItemConfig::ReadFields(FieldReader& r) {
    id = r.Int("id");
    IUsing = r.Kind<IUSING>("IUsing", kIUsingNames);
    name = r.Name("name");
    value = r.Int("value");
    preview = r.String("preview");
    coldown = r.Int("coldown");
    r.AtLeast("coldown", coldown, 0);
}

// Returns the error without logging it, unlike Load; sourceName serves the messages and is not
// opened.
engine::Result<Catalogue> Catalogue::Parse(std::string_view jsonText, std::string_view sourceName) {
    return DataFile::ReadDocument<Catalogue>(jsonText, sourceName, ReadCatalogue);
}

engine::Result<Catalogue> Catalogue::Load(const std::filesystem::path& path) {
    // The size limit is applied while reading the file, before the text is parsed.
    return DataFile::LoadDocument<Catalogue>(path, kMaxFileBytes, "a catalogue", ReadCatalogue);
}

}  // namespace game
