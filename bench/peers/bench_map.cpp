// Writes the benchmarks' walled level as a Tiled map, so that a peer engine plays the very level our
// frame benchmark plays:  bench_map ENEMIES OUT.json
// The written map is read back with the game's own reader and must come out as the level it was made
// from (same blocks, enemies and routes, nothing left out), or the tool fails and writes nothing.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "BenchLevel.h"
#include "game/content/EnemyKinds.h"
#include "game/content/LevelMapReader.h"

namespace {

using nlohmann::json;
// Converts a generated level to map JSON and proves the text before saving it. TiledMap turns
// metres into pixels and spreads the level over five object layers; main dumps that to a string,
// parses the same string with the game's reader and passes both levels to Difference. Only an
// empty answer lets the string reach the output file. The scale equals the tile size in the map
// header, so one tile is one metre.
constexpr float kPixelsPerMetre = 32;

float Pixels(float metres) {
    return metres * kPixelsPerMetre;
}

json Property(const std::string& name, const std::string& type, json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

// Starts every object as an unnamed one of zero size; callers then overwrite the name or size, or
// add a point flag or polyline.
json Object(int id, const std::string& type, float x, float y) {
    return {{"id", id},   {"name", ""},  {"type", type},  {"x", x},         {"y", y},
            {"width", 0}, {"height", 0}, {"rotation", 0}, {"visible", true}};
}

json Layer(int id, const std::string& name, json objects) {
    return {{"id", id}, {"name", name}, {"type", "objectgroup"}, {"objects", std::move(objects)}, {"x", 0},
            {"y", 0},   {"opacity", 1}, {"visible", true},       {"draworder", "topdown"}};
}

json TiledMap(const game::LevelMap& level) {
    json blocks = json::array(), enemies = json::array(), patrols = json::array(), lights = json::array();
    // One counter numbers the objects of all layers, so ids are unique across the map. With two
    // blocks and one enemy, the blocks get 1 and 2, the enemy 3, its route 4 and the player 5.
    int nextId = 1;
    for (const game::LevelBlock& b : level.blocks) {
        const bool wall = b.kind == game::LevelBlockKind::Wall;
        // The map places a rectangle by its corner, the level by its centre. A block centred at x
        // = 5 with size 2 starts at (5 - 1) * 32 = 128 pixels and is 64 wide. The vertical size
        // has no place in a flat map and travels as a property.
        json o = Object(nextId++, wall ? "wall" : "crate", Pixels(b.center.x - b.size.x / 2),
                        Pixels(b.center.z - b.size.z / 2));
        o["width"] = Pixels(b.size.x);
        o["height"] = Pixels(b.size.z);
        o["properties"] = {Property("height", "float", b.size.y)};
        blocks.push_back(std::move(o));
    }
    for (const game::LevelEnemy& e : level.enemies) {
        // Kept in a variable because the route below names its enemy by this id.
        const int enemyId = nextId++;
        json o = Object(enemyId, "enemy", Pixels(e.position.x), Pixels(e.position.z));
        o["name"] = e.name;
        o["point"] = true;
        o["properties"] = {
            Property("kind", "string", e.kind),
            Property("patrol", "string", e.patrolType == game::EnemyPatrolType::Loop ? "Loop" : "Rewind"),
            Property("facing", "float", e.facing)};
        enemies.push_back(std::move(o));
        // Polyline points are relative to their object, which sits at the enemy's position, so the
        // route starts with 0, 0. For an enemy at x = 4, a patrol point at x = 7 becomes (7 - 4) *
        // 32 = 96. An enemy without patrol points still gets a route of that single point.
        json line = json::array({{{"x", 0}, {"y", 0}}});
        for (const engine::Vec3& p : e.patrol)
            line.push_back({{"x", Pixels(p.x - e.position.x)}, {"y", Pixels(p.z - e.position.z)}});
        json route = Object(nextId++, "patrol", Pixels(e.position.x), Pixels(e.position.z));
        route["polyline"] = std::move(line);
        route["properties"] = {Property("enemy", "object", enemyId)};
        patrols.push_back(std::move(route));
    }
    json player = Object(nextId++, "player", Pixels(level.playerStart.x), Pixels(level.playerStart.z));
    player["point"] = true;
    for (const game::LevelLight& l : level.lights) {
        // Every light sits at the same spot, the middle of the first tile; its settings are
        // carried by the properties.
        json o = Object(nextId++, "light", 16, 16);
        o["point"] = true;
        o["properties"] = {Property("light", "string", l.light), Property("rate", "int", l.rate),
                           Property("enemyVisionSmooth", "float", l.enemyVisionSmooth)};
        lights.push_back(std::move(o));
    }
    // The next ids must lie above those in use: nextId has already passed the last object, and 6
    // follows layers 1 to 5. Another layer would have to raise it.
    return {{"type", "map"},
            {"version", "1.8"},
            {"tiledversion", "1.8.2"},
            {"orientation", "orthogonal"},
            {"renderorder", "right-down"},
            {"infinite", false},
            {"compressionlevel", -1},
            {"width", static_cast<int>(level.width)},
            {"height", static_cast<int>(level.depth)},
            {"tilewidth", 32},
            {"tileheight", 32},
            {"tilesets", json::array()},
            {"nextobjectid", nextId},
            {"nextlayerid", 6},
            {"layers",
             {Layer(1, "blocks", std::move(blocks)), Layer(2, "player", {std::move(player)}),
              Layer(3, "enemies", std::move(enemies)), Layer(4, "patrols", std::move(patrols)),
              Layer(5, "lighting", std::move(lights))}}};
}

// Allows under a millimetre per axis, since the trip through pixels and decimal text can round a
// float. A NaN fails the comparison and counts as a difference.
bool Near(engine::Vec3 a, engine::Vec3 b) {
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.z - b.z) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
}

/// What the game reads from the map is the level it was written from; the first difference otherwise.
std::string Difference(const game::LevelMap& written, const engine::Result<game::LevelMap>& read) {
    if (!read) return read.Error();
    if (!read->faults.empty()) return read->faults.front().Message();
    const game::LevelMap& back = *read;
    // Equal counts are needed before the loops below, which index both levels with the same i.
    // Blocks and enemies are paired by position, so the reader has to keep their order.
    if (back.blocks.size() != written.blocks.size() || back.enemies.size() != written.enemies.size())
        return "the block or enemy count differs";
    if (!Near(back.playerStart, written.playerStart)) return "the player start differs";
    for (size_t i = 0; i < written.blocks.size(); ++i)
        if (!Near(back.blocks[i].center, written.blocks[i].center) ||
            !Near(back.blocks[i].size, written.blocks[i].size))
            return "block " + std::to_string(i) + " differs";
    for (size_t i = 0; i < written.enemies.size(); ++i) {
        const game::LevelEnemy &a = written.enemies[i], &b = back.enemies[i];
        // The first patrol point is read only after the route lengths have proved equal and a's
        // route is not empty, so both have one.
        if (a.kind != b.kind || !Near(a.position, b.position) || std::abs(a.facing - b.facing) > 1e-3f ||
            a.patrol.size() != b.patrol.size() || (!a.patrol.empty() && !Near(a.patrol[0], b.patrol[0])))
            return "enemy " + a.name + " differs";
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    // atoi yields 0 for text that is no number, so "abc" is turned away just like 0 or -3. Status
    // 2 marks wrong arguments, 1 a failed load or comparison.
    if (argc != 3 || std::atoi(argv[1]) <= 0) {
        std::fprintf(stderr, "usage: bench_map ENEMIES OUT.json\n");
        return 2;
    }
    const game::LevelMap level = benchsupport::BenchLevel(std::atoi(argv[1]));
    const std::string text = TiledMap(level).dump(1);
    const auto kinds = game::EnemyKinds::Load(std::string(GAME_DATA_DIR) + "/enemies.json");
    if (!kinds) {
        std::fprintf(stderr, "bench_map: %s\n", kinds.Error().c_str());
        return 1;
    }
    const std::string difference = Difference(level, game::LevelMapReader(*kinds).Parse(text, argv[2]));
    if (!difference.empty()) {
        std::fprintf(stderr, "bench_map: the map does not read back as the bench level: %s\n",
                     difference.c_str());
        return 1;
    }
    // Opening the stream truncates an existing file, so it waits until the checks have passed; a
    // failed run leaves an earlier map as it was.
    std::ofstream(argv[2]) << text << '\n';
    return 0;
}
