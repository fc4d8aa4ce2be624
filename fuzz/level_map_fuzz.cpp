// Feeds arbitrary bytes to the level map reader as if they were a map file. Whatever it is given, the
// reader must answer with a report and never crash; and a level it accepts must hold what the game
// relies on when it places one: an enemy at least, every body on the floor and clear of the blocks,
// blocks of a real size, routes with points, a lighting setup.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/content/EnemyKinds.h"
#include "game/content/LevelMapReader.h"

namespace {

const game::EnemyKinds& Kinds() {
    static const game::EnemyKinds kinds = *game::EnemyKinds::Parse(R"({"kinds": {
        "guard": {"enemyName": "Guard", "vision_angle": 60, "vision_range": 6},
        "agile": {"enemyName": "Runner", "AI": "AGILE"},
        "clever": {"enemyName": "Hunter", "AI": "CLEVER"},
        "sentry": {"enemyName": "Sentry"},
        "veteran": {"enemyName": "Veteran"},
        "boss_brute": {"enemyName": "Brute", "revolution": "BOSS"}}})",
                                                                   "kinds");
    return kinds;
}

bool Finite(engine::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool OnFloor(const game::LevelMap& map, engine::Vec3 p) {
    return Finite(p) && p.x >= 0 && p.z >= 0 && p.x <= map.width && p.z <= map.depth;
}

// Clear of every block by a body's radius (with a hair of slack for rounding).
bool Standing(const game::LevelMap& map, engine::Vec3 p) {
    for (const game::LevelBlock& b : map.blocks) {
        const float dx = std::fmax(std::fabs(p.x - b.center.x) - b.size.x / 2, 0.0f);
        const float dz = std::fmax(std::fabs(p.z - b.center.z) - b.size.z / 2, 0.0f);
        if (std::sqrt(dx * dx + dz * dz) < game::LevelMapReader::kBodyRadius - 1e-3f) return false;
    }
    return OnFloor(map, p);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::Result<game::LevelMap> result = game::LevelMapReader(Kinds()).Parse(text, "fuzz.json");
    if (!result) {
        if (!result.Error().starts_with("fuzz.json: ") ||
            result.Error().find("cannot be played: ") == std::string::npos)
            __builtin_trap();
        return 0;
    }
    const game::LevelMap& map = *result;
    for (const game::LevelFault& f : map.faults) {
        if (f.reason.empty() || f.Message().empty() || f.effect == game::LevelFaultEffect::Refused)
            __builtin_trap();
    }
    if (map.enemies.empty() || map.lights.empty() || !Standing(map, map.playerStart)) __builtin_trap();
    for (const game::LevelBlock& b : map.blocks) {
        if (!Finite(b.center) || !(b.size.x > 0 && b.size.y > 0 && b.size.z > 0)) __builtin_trap();
    }
    for (const game::LevelEnemy& e : map.enemies) {
        if (!Standing(map, e.position) || !Kinds().Find(e.kind) || !(e.facing >= 0 && e.facing < 360))
            __builtin_trap();
        if (e.patrolType == game::EnemyPatrolType::FacingOnly && e.patrol.empty()) __builtin_trap();
        for (const engine::Vec3& p : e.patrol) {
            if (!Finite(p)) __builtin_trap();
        }
        for (const game::LevelRoute& r : e.runRoutes) {
            if (r.points.empty()) __builtin_trap();
            for (const engine::Vec3& p : r.points) {
                if (!OnFloor(map, p)) __builtin_trap();
            }
        }
    }
    for (const game::LevelCoin& c : map.coins) {
        if (!OnFloor(map, c.position)) __builtin_trap();
    }
    return 0;
}
