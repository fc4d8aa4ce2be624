/*
 * Checks how a Tiled map in JSON becomes a LevelMap, and what is reported when parts of it are
 * wrong. Tests load one small fixture map, edit its JSON with the helpers below, and hand the text
 * to LevelMapReader through Read. A faulty part is normally left out and listed in the map's
 * faults while the level still plays; some faults refuse the whole level instead. Messages turns
 * both outcomes into the same list of lines, so one table can cover them. The fixture is drawn at
 * 32 pixels a metre, which explains the pixel numbers in the edits.
 */
#include "game/content/LevelMapReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/content/EnemyKinds.h"

namespace game {
namespace {

using engine::Vec3;
using nlohmann::json;

const std::filesystem::path kRoot = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
constexpr const char* kSource = "levels/small.json";

// Loaded from the shipped file on the first call and kept for the whole run, so readers built on
// it can share it. The file must load, since the result is dereferenced at once. Its kind names
// also appear in the expected messages for an unknown or absent kind, so adding a shipped kind
// means updating those.
const EnemyKinds& Kinds() {
    static const EnemyKinds kinds = *EnemyKinds::Load(kRoot / "data/enemies.json");
    return kinds;
}

// Reads the file again on each call, so a test can edit its document freely without touching
// another's. If the fixture is absent, the JSON parser throws on the empty input and the test
// fails there.
json Fixture() {
    std::ifstream in(kRoot / "tests/content/levels/small.json");
    return json::parse(in);
}

// Calls f(objects array, index) for every object, wherever it sits among the layers.
void EachObject(json& layers, const std::function<void(json&, std::size_t)>& f) {
    for (json& layer : layers) {
        // Group layers nest further layers, so the walk goes down into them first. The run points
        // of a boss route sit in such a group and would otherwise not be found by id.
        if (layer.contains("layers")) EachObject(layer["layers"], f);
        if (!layer.contains("objects")) continue;
        json& objects = layer["objects"];
        for (std::size_t i = 0; i < objects.size(); ++i)
            f(objects, i);
    }
}

// The reference points into doc. Adding or erasing objects in the same array can move its
// elements, so use the reference before any such edit.
json& Object(json& doc, int id) {
    json* found = nullptr;
    EachObject(doc["layers"], [&](json& objects, std::size_t i) {
        if (objects[i]["id"] == id) found = &objects[i];
    });
    if (!found) {
        // A function that returns a value cannot use a fatal gtest assertion. The failure is
        // recorded here, and the caller gets a static placeholder so that its following writes
        // have somewhere to land.
        ADD_FAILURE() << "no object " << id;
        static json none;
        return none;
    }
    return *found;
}

// Replaces the property if the name exists, and otherwise appends it. The type is overwritten
// along with the value, because some cases are about a wrong type, such as the text "9" in place
// of an object reference. An object without properties works too: the null that the lookup creates
// loops zero times and becomes an array on push_back.
void SetProperty(json& o, const std::string& name, const std::string& type, json value) {
    for (json& p : o["properties"]) {
        if (p["name"] == name) {
            p["type"] = type;
            p["value"] = std::move(value);
            return;
        }
    }
    o["properties"].push_back({{"name", name}, {"type", type}, {"value", std::move(value)}});
}

void EraseProperty(json& o, const std::string& name) {
    json& props = o["properties"];
    // Goes from the back so that an erase shifts only entries already visited. The decrement
    // inside the condition also copes with an empty list, where an unsigned index could not go
    // below 0.
    for (std::size_t i = props.size(); i-- > 0;) {
        if (props[i]["name"] == name) props.erase(i);
    }
}

void EraseObject(json& doc, int id) {
    // The walk only notes where the object is, and the erase happens after it. Erasing inside the
    // callback would shift the array while EachObject is still stepping through it.
    json* array = nullptr;
    std::size_t index = 0;
    EachObject(doc["layers"], [&](json& objects, std::size_t i) {
        if (objects[i]["id"] == id) array = &objects, index = i;
    });
    // A failed assertion leaves this helper but not the calling test, which goes on with the
    // document unchanged.
    ASSERT_NE(array, nullptr) << "no object " << id;
    array->erase(index);
}

// Adds a copy of object `from` as object `id`, at the end of the same layer.
void CopyObject(json& doc, int from, int id) {
    // The object is copied out before anything is appended, because push_back may move the array's
    // storage. The copy keeps its properties, including references: copying patrol route 10 gives
    // a second route tied to enemy 9, which one case relies on.
    json* array = nullptr;
    json copy;
    EachObject(doc["layers"], [&](json& objects, std::size_t i) {
        if (objects[i]["id"] == from) array = &objects, copy = objects[i];
    });
    ASSERT_NE(array, nullptr) << "no object " << from;
    copy["id"] = id;
    array->push_back(std::move(copy));
}

// Adds `count` copies of object `from`, with fresh ids.
void Copies(json& doc, int from, int count) {
    // Ids from 1000 up stay clear of those the tests mention, so the copies are not reported for
    // sharing an id and the count limit is what gets tested.
    for (int i = 0; i < count; ++i)
        CopyObject(doc, from, 1000 + i);
}

/// The faults a level was read past, or the lines of its refusal.
std::vector<std::string> Messages(const engine::Result<LevelMap>& result) {
    std::vector<std::string> out;
    // A level that plays carries its faults as objects, while a refused one has them joined in one
    // error text with a line for each. Splitting that text makes the two comparable.
    if (result) {
        for (const LevelFault& f : result->faults)
            out.push_back(f.Message());
        return out;
    }
    std::istringstream lines(result.Error());
    for (std::string line; std::getline(lines, line);)
        out.push_back(line);
    return out;
}

// The document goes through text again, so the reader's own JSON parsing is part of what is
// tested.
engine::Result<LevelMap> Read(const json& doc) {
    return LevelMapReader(Kinds()).Parse(doc.dump(), kSource);
}

// Positions come from pixels divided into metres and stored as floats, so they are compared to
// within a tenth of a millimetre.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

TEST(LevelMapReaderTest, ReadsEveryPartOfAMapInWorldMetres) {
    const engine::Result<LevelMap> result = Read(Fixture());
    ASSERT_TRUE(result) << result.Error();
    // The streamed part runs only when the expectation fails, and then the list has at least one
    // entry for front() to return.
    EXPECT_TRUE(Messages(result).empty()) << Messages(result).front();
    const LevelMap& map = *result;
    EXPECT_EQ(map.name, "small");
    EXPECT_EQ(map.width, 12.0f);
    EXPECT_EQ(map.depth, 16.0f);
    EXPECT_EQ(map.playerStartId, 8);
    // Tiled's y axis runs down the screen and becomes z here, while the world's y is height above
    // the floor. At 32 pixels a metre, pixel (192, 416) is x 6, z 13.
    ExpectNear(map.playerStart, {6, 0, 13});

    ASSERT_EQ(map.blocks.size(), 7u);
    const LevelBlock& crate = map.blocks.back();
    EXPECT_EQ(crate.id, 7);
    EXPECT_EQ(crate.kind, LevelBlockKind::Crate);
    // The centre lies at half the height, 0.6 of 1.2, so the crate stands on the floor.
    ExpectNear(crate.center, {3, 0.6f, 11.5f});
    ExpectNear(crate.size, {2, 1.2f, 1});
    EXPECT_EQ(map.blocks[4].kind, LevelBlockKind::Wall);
    EXPECT_EQ(map.blocks[4].size.y, 2.5f);

    ASSERT_EQ(map.enemies.size(), 2u);
    const LevelEnemy& guard = map.enemies[0];
    EXPECT_EQ(guard.id, 9);
    EXPECT_EQ(guard.name, "Door guard");
    EXPECT_EQ(guard.kind, "guard");
    EXPECT_EQ(guard.facing, 90.0f);
    EXPECT_EQ(guard.patrolType, EnemyPatrolType::Rewind);
    // The fixture gives this guard no ai property, and the reader leaves the field empty and does
    // not fill in the kind's own AI. The caller can thus tell an override from none.
    EXPECT_FALSE(guard.ai.has_value());
    EXPECT_EQ(guard.patrolRouteId, 10);
    // The route was drawn from the guard's feet: that point is the guard's own and is not repeated.
    ASSERT_EQ(guard.patrol.size(), 1u);
    ExpectNear(guard.patrol[0], {8, 0, 4});
    EXPECT_TRUE(guard.runRoutes.empty());

    const LevelEnemy& boss = map.enemies[1];
    EXPECT_EQ(boss.patrolType, EnemyPatrolType::Loop);
    EXPECT_TRUE(boss.patrol.empty());
    // The group has order 0, the polyline order 1.
    ASSERT_EQ(boss.runRoutes.size(), 2u);
    EXPECT_EQ(boss.runRoutes[0].name, "hide_east");
    // This 7 is the id of the group layer and not of crate 7. Layers and objects are numbered
    // separately in Tiled, which is why reports about this route say "layer 7".
    EXPECT_EQ(boss.runRoutes[0].id, 7);
    ASSERT_EQ(boss.runRoutes[0].points.size(), 2u);
    ExpectNear(boss.runRoutes[0].points[1], {10, 0, 7});
    EXPECT_EQ(boss.runRoutes[1].name, "west");
    ExpectNear(boss.runRoutes[1].points[0], {2, 0, 6});
    ExpectNear(boss.runRoutes[1].points[1], {4, 0, 6});

    ASSERT_EQ(map.coins.size(), 2u);
    ExpectNear(map.coins[1].position, {3, 0, 6.25f});
    ASSERT_EQ(map.lights.size(), 2u);
    EXPECT_EQ(map.lights[0].light, "Lights/Day");
    EXPECT_EQ(map.lights[0].rate, 3);
    // 0.7 has no exact float form, so this comparison allows a few units of rounding.
    EXPECT_FLOAT_EQ(map.lights[1].enemyVisionSmooth, 0.7f);
}

// Tiled 1.9 writes an object's class under "class" where other releases use "type". Moving the
// value across for each object must give the same level as the untouched fixture, with no faults
// reported.
TEST(LevelMapReaderTest, TiledClassReadsLikeTiledType) {
    json doc = Fixture();
    EachObject(doc["layers"], [](json& objects, std::size_t i) {
        objects[i]["class"] = objects[i]["type"];
        objects[i].erase("type");
    });
    doc["tiledversion"] = "1.9.2";
    const engine::Result<LevelMap> newer = Read(doc);
    const engine::Result<LevelMap> older = Read(Fixture());
    ASSERT_TRUE(newer) << newer.Error();
    EXPECT_TRUE(Messages(newer).empty()) << Messages(newer).front();
    EXPECT_EQ(newer->blocks.size(), older->blocks.size());
    EXPECT_EQ(newer->enemies.size(), older->enemies.size());
    EXPECT_EQ(newer->enemies[1].runRoutes.size(), 2u);
    EXPECT_EQ(newer->coins.size(), older->coins.size());
    EXPECT_EQ(newer->lights.size(), older->lights.size());
}

TEST(LevelMapReaderTest, QuarterTurnsAndDefaultsShapeTheLevel) {
    json doc = Fixture();
    Object(doc, 7)["rotation"] = 90;  // about its top-left corner, clockwise on screen
    // This reference is used up before the EraseObject calls below, which may shift the array it
    // points into.
    json& guard = Object(doc, 9);
    SetProperty(guard, "patrol", "string", "FacingOnly");
    // Angles are brought into the range from 0 up to 360, so -90 is expected back as 270.
    SetProperty(guard, "facing", "float", -90);
    SetProperty(guard, "ai", "string", "CLEVER");
    // With its drawn route gone, the guard needs a point made from its facing. Removing both
    // lights, 17 and 18, brings out the default lighting and its one message.
    EraseObject(doc, 10);
    EraseObject(doc, 17);
    EraseObject(doc, 18);
    const engine::Result<LevelMap> result = Read(doc);
    ASSERT_TRUE(result) << result.Error();
    EXPECT_EQ(Messages(result), std::vector<std::string>{
                                    "levels/small.json: no lighting setup: the level is lit by Lights/Day"});
    const LevelMap& map = *result;
    // The crate covered x 2 to 4 and z 11 to 12. A clockwise quarter turn about its top-left
    // corner (2, 11) sends the 2 m width down the screen and the 1 m depth to the left, giving x 1
    // to 2 and z 11 to 13. Hence the centre (1.5, 12) and the swapped size.
    ExpectNear(map.blocks.back().center, {1.5f, 0.6f, 12});
    ExpectNear(map.blocks.back().size, {1, 1.2f, 2});
    const LevelEnemy& e = map.enemies[0];
    EXPECT_EQ(e.facing, 270.0f);
    EXPECT_EQ(e.ai, ENEMY_AI::CLEVER);
    // Standing still with no route drawn, it looks ahead along its facing (270: towards -x).
    ASSERT_EQ(e.patrol.size(), 1u);
    ExpectNear(e.patrol[0], {3 - LevelMapReader::kLookAhead, 0, 4});
    ASSERT_EQ(map.lights.size(), 1u);
    EXPECT_EQ(map.lights[0].rate, 1);
}

struct BrokenMap {
    const char* name;
    std::function<void(json&)> breakIt;
    std::vector<std::string> messages;  // every report, in order, without the file's name
    // True when the level still loads with the faulty part dropped or ignored, false when the
    // whole map is refused. The messages alone do not say which, so it is checked separately.
    bool plays;
};

TEST(LevelMapReaderTest, EveryFaultNamesTheFileTheObjectAndTheReason) {
    const std::string kRefused = "cannot be played: ";
    // A wall that closes the player's side leaves every enemy and coin out of reach, and so the level.
    const std::vector<std::string> cutOff = {
        "object 9: the enemy cannot be reached from the player start",
        "object 11: the enemy cannot be reached from the player start",
        "object 10: the patrol route is tied to enemy 9, which was left out",
        "object 12: the run route is tied to enemy 11, which was left out",
        "layer 7: the run route is tied to enemy 11, which was left out",
        "object 16: the coin cannot be reached from the player start",
        "cannot be played: no enemy left to play against"};
    // One fault can cause others. When enemy 9 is left out, its patrol route 10 has nobody to walk
    // it and is reported next, yet the level plays because boss 11 remains. In the misspelt
    // property case the enemy is kept, so no report about route 10 follows.
    const BrokenMap cases[] = {
        {"unknown kind",
         [](json& d) { SetProperty(Object(d, 9), "kind", "string", "ninja"); },
         {"object 9: unknown enemy kind \"ninja\" (known: agile, boss_brute, boss_hunter, boss_phantom, "
          "clever, "
          "guard, sentry, veteran)",
          "object 10: the patrol route is tied to enemy 9, which was left out"},
         true},
        {"no kind",
         [](json& d) { EraseProperty(Object(d, 9), "kind"); },
         {"object 9: enemy has no kind property (one of: agile, boss_brute, boss_hunter, boss_phantom, "
          "clever, "
          "guard, sentry, veteran)",
          "object 10: the patrol route is tied to enemy 9, which was left out"},
         true},
        {"patrol route without enemy",
         [](json& d) { EraseProperty(Object(d, 10), "enemy"); },
         {"object 10: the patrol route has no enemy property (an object reference to its enemy)"},
         true},
        {"patrol route tied to nothing",
         [](json& d) { SetProperty(Object(d, 10), "enemy", "object", 0); },
         {"object 10: the patrol route has no enemy property (an object reference to its enemy)"},
         true},
        {"patrol route tied to a missing object",
         [](json& d) { SetProperty(Object(d, 10), "enemy", "object", 40); },
         {"object 10: the patrol route is tied to object 40, which does not exist"},
         true},
        {"patrol route tied to a coin",
         [](json& d) { SetProperty(Object(d, 10), "enemy", "object", 15); },
         {"object 10: the patrol route is tied to object 15, which is not an enemy"},
         true},
        {"patrol route as text",
         [](json& d) { SetProperty(Object(d, 10), "enemy", "string", "9"); },
         {"object 10: property \"enemy\": expected an object reference, found a string"},
         true},
        {"second patrol route",
         [](json& d) { CopyObject(d, 10, 19); },
         {"object 19: enemy 9 already follows patrol route 10"},
         true},
        {"patrol point inside a wall",
         [](json& d) {
             // Polyline points are offsets from the object's own position. Route 10 starts at (3,
             // 4), so 64 and 144 pixels, or 2 and 4.5 m, lead to (5, 8.5). The message counts
             // points from 1, which makes index 1 "point 2".
             Object(d, 10)["polyline"][1] = {{"x", 64}, {"y", 144}};
         },
         {"object 10: patrol point 2 at (5, 8.5) lies inside wall 5"},
         true},
        {"patrol route that is a point",
         [](json& d) {
             json& route = Object(d, 10);
             // A Tiled object has one shape, so the polyline has to go before the point mark is
             // set.
             route.erase("polyline");
             route["point"] = true;
         },
         {"object 10: a patrol must be a polyline, not a point"},
         true},
        {"wall of negative size",
         [](json& d) { Object(d, 6)["width"] = -64; },
         {"object 6: wall has a zero or negative size (-2 x 1 m)"},
         true},
        {"crate of zero size",
         [](json& d) { Object(d, 7)["height"] = 0; },
         {"object 7: crate has a zero or negative size (2 x 0 m)"},
         true},
        {"crate turned by 45 degrees",
         [](json& d) { Object(d, 7)["rotation"] = 45; },
         {"object 7: rotated by 45 degrees: crates turn only in steps of 90"},
         true},
        {"wall beyond the map",
         [](json& d) { Object(d, 4)["x"] = 360; },
         {"object 4: wall extends outside the map"},
         true},
        {"wall height out of range",
         [](json& d) { SetProperty(Object(d, 5), "height", "float", 0); },
         {"object 5: property \"height\": 0 is out of range (0.1 to 20)"},
         true},
        {"enemy inside a wall",
         [](json& d) {
             // Pixel (128, 272) is (4, 8.5), inside wall 5, which spans x 1 to 5 and z 8 to 9.
             Object(d, 9)["x"] = 128;
             Object(d, 9)["y"] = 272;
         },
         {"object 9: the enemy stands inside wall 5",
          "object 10: the patrol route is tied to enemy 9, which was left out"},
         true},
        {"enemy against a wall",
         [](json& d) { Object(d, 9)["y"] = 246.4; },
         {"object 9: the enemy stands 0.3 m from wall 5: a body needs 0.4 m",
          "object 10: the patrol route is tied to enemy 9, which was left out"},
         true},
        {"enemy beyond the map",
         [](json& d) { Object(d, 9)["x"] = -32; },
         {"object 9: the enemy stands outside the map at (-1, 4)",
          "object 10: the patrol route is tied to enemy 9, which was left out"},
         true},
        {"facing out of range",
         [](json& d) { SetProperty(Object(d, 9), "facing", "float", 400); },
         {"object 9: property \"facing\": 400 is out of range (-360 to 360)",
          "object 10: the patrol route is tied to enemy 9, which was left out"},
         true},
        {"facing as text",
         [](json& d) { SetProperty(Object(d, 9), "facing", "string", "east"); },
         {"object 9: property \"facing\": expected a number, found a string",
          "object 10: the patrol route is tied to enemy 9, which was left out"},
         true},
        {"unknown patrol type",
         [](json& d) { SetProperty(Object(d, 9), "patrol", "string", "Zigzag"); },
         {"object 9: property \"patrol\": unknown patrol type \"Zigzag\" (expected Rewind, Loop or "
          "FacingOnly)",
          "object 10: the patrol route is tied to enemy 9, which was left out"},
         true},
        {"unknown AI",
         [](json& d) { SetProperty(Object(d, 9), "ai", "string", "GENIUS"); },
         {"object 9: property \"ai\": unknown AI \"GENIUS\" (expected NORMAL, AGILE or CLEVER)",
          "object 10: the patrol route is tied to enemy 9, which was left out"},
         true},
        {"misspelt property",
         [](json& d) { SetProperty(Object(d, 9), "facinng", "float", 90); },
         {"object 9: unknown property \"facinng\" is ignored"},
         true},
        {"run route of a guard",
         [](json& d) { SetProperty(Object(d, 12), "enemy", "object", 9); },
         {"object 12: the run route is tied to enemy 9, which is not a boss"},
         true},
        {"run group of nobody",
         [](json& d) { SetProperty(d["layers"][3]["layers"][0], "enemy", "object", 77); },
         {"layer 7: the run route is tied to object 77, which does not exist"},
         true},
        {"run group holding a coin",
         [](json& d) { Object(d, 14)["type"] = "coin"; },
         {"object 14: a run group holds only run points, not a coin"},
         true},
        {"coin inside a wall",
         [](json& d) {
             Object(d, 15)["x"] = 64;
             Object(d, 15)["y"] = 272;
         },
         {"object 15: the coin lies inside wall 5"},
         true},
        {"coin as a rectangle",
         [](json& d) {
             // The point mark is removed because an object without any shape mark counts as a
             // rectangle, described by its width and height.
             Object(d, 15).erase("point");
             Object(d, 15)["width"] = 32;
             Object(d, 15)["height"] = 32;
         },
         {"object 15: a coin must be a point, not a rectangle"},
         true},
        {"unknown class",
         [](json& d) { Object(d, 16)["type"] = "gem"; },
         {"object 16: unknown class \"gem\" (expected wall, crate, player, enemy, coin, patrol, run or "
          "light)"},
         true},
        {"no class",
         [](json& d) { Object(d, 16)["type"] = ""; },
         {"object 16: the object has no class: set its type (Tiled 1.8) or class (Tiled 1.9) to one of wall, "
          "crate, player, enemy, coin, patrol, run or light"},
         true},
        {"type and class disagree",
         [](json& d) { Object(d, 16)["class"] = "enemy"; },
         {"object 16: its type \"coin\" and class \"enemy\" disagree"},
         true},
        {"same id twice",
         [](json& d) { Object(d, 16)["id"] = 15; },
         {"object 15: another object has the same id; this one is left out"},
         true},
        {"object template",
         [](json& d) { Object(d, 16)["template"] = "coin.tx"; },
         {"object 16: it uses an object template: detach it in Tiled, templates are not read"},
         true},
        {"light too smooth",
         [](json& d) { SetProperty(Object(d, 17), "enemyVisionSmooth", "float", 2); },
         {"object 17: property \"enemyVisionSmooth\": 2 is out of range (0 to 1)"},
         true},
        {"light weight as a fraction",
         [](json& d) { SetProperty(Object(d, 18), "rate", "float", 0.5); },
         {"object 18: property \"rate\": expected an integer, found a fractional number"},
         true},
        {"second player start",
         [](json& d) { CopyObject(d, 8, 19); },
         {"object 19: a second player start: object 8 is the start"},
         true},
        {"player start inside a crate",
         [](json& d) {
             // Pixel (96, 368) is (3, 11.5), the centre of crate 7. Without a usable start there
             // is nothing to play from, so a second line refuses the level.
             Object(d, 8)["x"] = 96;
             Object(d, 8)["y"] = 368;
         },
         {"object 8: the player start stands inside crate 7", "cannot be played: no player start"},
         false},
        {"no player start", [](json& d) { EraseObject(d, 8); }, {"cannot be played: no player start"}, false},
        {"a level no path can cross",
         [](json& d) {
             // Wall 5 ends at x 5. Starting wall 6 at 160 pixels, also 5 m, with a width of 6 m
             // closes the row up to x 11, and both enemies lie beyond it.
             Object(d, 6)["x"] = 160;
             Object(d, 6)["width"] = 192;
         },
         cutOff, false},
        {"a door too narrow for a body",
         [](json& d) {
             // 0.75 m between the walls; a body needs 0.8 m.
             Object(d, 6)["x"] = 184;
             // 184 pixels is 5.75 m and 168 is 5.25 m, so wall 6 still ends at x 11 and the gap
             // from 5 to 5.75 is the one opening. A body needs 0.4 m on either side of its centre,
             // so the result equals that of a closed row.
             Object(d, 6)["width"] = 168;
         },
         cutOff, false},
        {"isometric",
         [](json& d) { d["orientation"] = "isometric"; },
         {"cannot be played: /orientation: only orthogonal maps are read, found \"isometric\""},
         false},
        {"infinite",
         [](json& d) { d["infinite"] = true; },
         {"cannot be played: /infinite: infinite maps are not read: switch Infinite off in the map's "
          "properties"},
         false},
        {"oblong tiles",
         [](json& d) { d["tileheight"] = 16; },
         {"cannot be played: /tileheight: tiles must be square, found 32 x 16 pixels"},
         false},
        {"huge map",
         [](json& d) { d["width"] = 4000; },
         {"cannot be played: /width: must lie between 4 and 128"},
         false},
        {"not a map",
         [](json& d) { d = json::array(); },
         {"cannot be played: not a Tiled map: expected an object at the top level, found an array"},
         false},
        // Under the object cap, but more than one level's frame affords.
        {"too many enemies",
         [](json& d) { Copies(d, 9, 199); },
         {"cannot be played: the map holds 201 enemies, more than the 200 a level's frame affords"},
         false},
        {"too many coins",
         [](json& d) { Copies(d, 15, 511); },
         {"cannot be played: the map holds 513 coins, more than the 512 a level's frame affords"},
         false},
        {"too many lights",
         [](json& d) { Copies(d, 17, 7); },
         {"cannot be played: the map holds 9 lights, more than the 8 a level's frame affords"},
         false},
        {"too many walls",
         [](json& d) { Copies(d, 7, 1018); },
         {"cannot be played: the map holds 1025 walls and crates, more than the 1024 a level's frame "
          "affords"},
         false},
    };
    for (const BrokenMap& c : cases) {
        // A fresh fixture for each case keeps one fault from leaking into the next.
        json doc = Fixture();
        c.breakIt(doc);
        const engine::Result<LevelMap> result = Read(doc);
        std::vector<std::string> expected;
        for (const std::string& m : c.messages)
            expected.push_back(std::string(kSource) + ": " + m);
        // Comparing whole lists checks text, number and order together, so an extra report fails
        // the case just as an absent one does.
        EXPECT_EQ(Messages(result), expected) << c.name;
        EXPECT_EQ(result.Ok(), c.plays) << c.name;
        if (result) {
            // A level that plays must not carry a fault marked as refusing it, or the mark and the
            // result would contradict each other.
            for (const LevelFault& f : result->faults)
                EXPECT_NE(f.effect, LevelFaultEffect::Refused) << c.name;
        }
    }
}

// The fixture's middle wall row (walls 5 and 6, x 1 to 11 m) with one doorway in it, between the player and
// both enemies: a doorway a body passes must keep them, wherever it falls on the grid.
TEST(LevelMapReaderTest, ADoorwayTheBodyPassesKeepsTheEnemiesBehindIt) {
    constexpr double kTile = 32;  // pixels a metre
    const struct {
        double left, width;  // metres
    } doorways[] = {{5.0, 1.0}, {4.37, 1.0}, {5.0, 0.9}, {6.21, 0.9}};
    // The widths, 1.0 and 0.9 m, are above the 0.8 m a body needs. Offsets such as 4.37 and 6.21
    // put the edges off whole metres, where a coarse grid could wrongly close the gap.
    for (const auto& door : doorways) {
        json doc = Fixture();
        // Wall 5 starts at x 1 and wall 6 must end at x 11, so both are resized around the door.
        // For a 1 m door at 4.37, wall 5 becomes 3.37 m wide, and wall 6 starts at 5.37 and is
        // 5.63 m wide.
        Object(doc, 5)["width"] = (door.left - 1) * kTile;
        Object(doc, 6)["x"] = (door.left + door.width) * kTile;
        Object(doc, 6)["width"] = (11 - door.left - door.width) * kTile;
        const engine::Result<LevelMap> result = Read(doc);
        ASSERT_TRUE(result) << result.Error();
        EXPECT_EQ(Messages(result), std::vector<std::string>{}) << door.width << " m at " << door.left;
        EXPECT_EQ(result->enemies.size(), 2u) << door.width << " m at " << door.left;
    }
}

TEST(LevelMapReaderTest, UnreadableFilesAreRefusedWithTheirReason) {
    const LevelMapReader reader(Kinds());
    const engine::Result<LevelMap> broken = reader.Parse("{\"layers\": [", kSource);
    ASSERT_EQ(Messages(broken).size(), 1u);
    // Only the beginning is compared; what follows the line number is left open.
    EXPECT_EQ(broken.Error().rfind("levels/small.json: cannot be played: JSON parse error at line 1", 0), 0u)
        << broken.Error();
    // Console logging is off just for the load of a file that does not exist. It is switched on
    // again before the next fatal assertion, which would otherwise leave the test early and keep
    // the log silent for later tests.
    engine::Log::SetConsoleEnabled(false);
    const engine::Result<LevelMap> missing = reader.Load(kRoot / "data/levels/no-such-level.json");
    engine::Log::SetConsoleEnabled(true);
    ASSERT_EQ(Messages(missing).size(), 1u);
    // The text before the file name depends on where the project lies, so the message is searched
    // for this part and not compared whole.
    EXPECT_NE(missing.Error().find("no-such-level.json: cannot be played: cannot read the file"),
              std::string::npos);
}

}  // namespace
}  // namespace game
