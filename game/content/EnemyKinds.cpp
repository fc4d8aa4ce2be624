#include "game/content/EnemyKinds.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "game/content/Catalogue.h"
#include "game/content/DataFile.h"
#include "game/content/FieldReader.h"

namespace game {
namespace {

// Finite but absurd values make a level unwinnable (an enemy of 3.4e38 m/s, or of two billion health
// against weapons that deal a few points a hit). Shipped kinds walk 1 to 2.2 m/s, turn 90 to 200 degrees
// a second and have a few points of health; these bounds leave a designer ample room.
constexpr double kMostSpeed = 20;
constexpr double kMostRotateSpeed = 1440;
constexpr double kMostHealth = 1000;

using nlohmann::json;

// 1,048,576 bytes. Load applies the limit; Parse takes its text at whatever length it comes.
constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

EnemyData ReadKind(const json& j, const std::string& ptr) {
    FieldReader r(j, ptr);
    EnemyData d;
    d.enemyName = r.Name("enemyName");
    d.damage = r.Int("damage", d.damage);
    r.AtLeast("damage", d.damage, 0);
    d.health = r.Int("health", d.health);
    r.Between("health", d.health, 1, kMostHealth);
    d.attackColdownTimer = r.Float("attackColdownTimer", d.attackColdownTimer);
    r.Positive("attackColdownTimer", d.attackColdownTimer);
    d.currency = r.Int("currency", d.currency);
    r.AtLeast("currency", d.currency, 0);
    d.speed = r.Float("speed", d.speed);
    r.Positive("speed", d.speed);
    r.Between("speed", d.speed, 0, kMostSpeed);
    d.rotate_speed = r.Float("rotate_speed", d.rotate_speed);
    r.Positive("rotate_speed", d.rotate_speed);
    r.Between("rotate_speed", d.rotate_speed, 0, kMostRotateSpeed);
    d.AI = r.Kind("AI", kEnemyAINames, d.AI);
    d.revolution = r.Kind("revolution", kEnemyRevolutionNames, d.revolution);
    d.vision_angle = r.Float("vision_angle", d.vision_angle);
    r.Between("vision_angle", d.vision_angle, 0, 360);
    // A cone of (0, 1] degrees has a ray step of 0 and its fan of rays would never end.
    if (d.vision_angle > 0 && d.vision_angle <= 1) {
        FailAt(r.At("vision_angle"), "must be 0 or more than 1 degree: the cone's rays would never end");
    }
    d.vision_range = r.Float("vision_range", d.vision_range);
    r.Between("vision_range", d.vision_range, 0.5, 50);
    d.vision_height = r.Float("vision_height", d.vision_height);
    r.Positive("vision_height", d.vision_height);
    d.idleTimer = r.Float("idleTimer", d.idleTimer);
    r.AtLeast("idleTimer", d.idleTimer, 0);
    d.idleRotateAngle = r.Float("idleRotateAngle", d.idleRotateAngle);
    r.Between("idleRotateAngle", d.idleRotateAngle, 0, 360);
    d.idleRotateSpeed = r.Float("idleRotateSpeed", d.idleRotateSpeed);
    r.AtLeast("idleRotateSpeed", d.idleRotateSpeed, 0);
    r.Finish();
    return d;
}

EnemyKinds ReadKinds(const json& doc) {
    if (!doc.is_object()) FailAt("", "expected an object at the top level, found " + DescribeJson(doc));
    FieldReader root(doc, "");
    // The result is not needed; asking for the key makes it known, so that Finish accepts it.
    root.Find("_comment");  // a note for people
    const json& kinds = root.Need("kinds");
    if (!kinds.is_object())
        FailAt(root.At("kinds"), "expected an object of kinds, found " + DescribeJson(kinds));
    if (kinds.empty()) FailAt(root.At("kinds"), "needs at least one kind");
    EnemyKinds out;
    for (auto it = kinds.begin(); it != kinds.end(); ++it) {
        // Built before the name is checked, so a bad name can be reported too: "a/b" gives
        // "/kinds/a~1b".
        const std::string ptr = root.At("kinds") + "/" + PointerToken(it.key());
        // Kind names are written into map properties and Tiled's enum list: keep them plain.
        const bool plain =
            !it.key().empty() &&
            it.key().find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos;
        if (!plain) FailAt(ptr, "a kind name uses only a-z, 0-9 and _");
        out.kinds.emplace(it.key(), ReadKind(it.value(), ptr));
    }
    root.Finish();
    return out;
}

}  // namespace

// Works on a copy, so the kind in the map stays as loaded. Four fields come from the stage; the
// rest, revolution included, stay as the kind has them.
EnemyData EnemyData::ForBoss(const BossConfig& boss) const {
    EnemyData d = *this;
    d.enemyName = boss.name;
    d.health = boss.maxHealth;
    d.attackColdownTimer = boss.coldownAttack;
    d.damage = boss.damage;
    return d;
}

// The map's std::less<> lets a string_view be looked up without building a string. The pointer
// leads into the map and holds only as long as the entry does.
const EnemyData* EnemyKinds::Find(std::string_view kind) const {
    auto it = kinds.find(kind);
    return it == kinds.end() ? nullptr : &it->second;
}

// The names come out in the map's sorted order; with no kinds the text is empty.
std::string EnemyKinds::Names() const {
    std::string out;
    for (const auto& [name, data] : kinds) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

engine::Result<EnemyKinds> EnemyKinds::Parse(std::string_view jsonText, std::string_view sourceName) {
    return DataFile::ReadDocument<EnemyKinds>(jsonText, sourceName, ReadKinds);
}

engine::Result<EnemyKinds> EnemyKinds::Load(const std::filesystem::path& path) {
    return DataFile::LoadDocument<EnemyKinds>(path, kMaxFileBytes, "a list of enemy kinds", ReadKinds);
}

}  // namespace game
