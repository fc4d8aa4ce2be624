/*
 * Turns the JSON of a Tiled map into a LevelMap, checking that what it keeps can be played. Parse
 * and Load both go through Read, which builds one Reading and runs it, and then through Outcome,
 * which packs the level or the refusal. Reading first flattens the layers into one list of raw
 * objects, then picks them out by class, step by step, with later steps checking against what
 * earlier ones kept. Faults travel two ways: a DataFault from the header refuses the map, while an
 * ObjectFault costs a single object or run group. Both end up as LevelFault records in a list
 * owned by the caller, so they outlive a failed read.
 */
#include "game/content/LevelMapReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "game/content/DataFile.h"
#include "game/content/EnemyKinds.h"
#include "game/content/FieldReader.h"

namespace game {
namespace {

using engine::Vec3;
using nlohmann::json;

// Limits that keep a hostile or mistaken file from costing more than a real level: a level of 128 m a
// side is four times the largest we ship.
constexpr std::uintmax_t kMaxFileBytes = 8u << 20;
// These count tiles, and a tile is one metre, so they are also the bounds of the floor's sides in
// metres.
constexpr int kMinTiles = 4;
constexpr int kMaxTiles = 128;
constexpr int kMinTileSize = 8;
constexpr int kMaxTileSize = 256;
// Collect starts at depth 0 and stops above this value, so layers at depths 0 to 16 are read. It
// also bounds the recursion.
constexpr int kMaxLayerDepth = 16;
// Compared with the objects accepted so far: one left out for a bad or repeated id does not count.
constexpr std::size_t kMaxObjects = 4096;
// What one level's frame affords. The frame benchmark measures a level of 200 enemies (each adds cones,
// sight tests and an agent to every frame; 3 940 of them cost 40 ms a frame); the largest shipped level
// has 12 enemies, 70 walls and crates, 15 coins and 3 lights.
struct PartLimit {
    // Plural noun set into the refusal, as in "the map holds 201 enemies, more than the 200 ...".
    const char* what;
    std::size_t most;
};
constexpr PartLimit kMaxEnemies{"enemies", 200};
constexpr PartLimit kMaxBlocks{"walls and crates", 1024};
constexpr PartLimit kMaxCoins{"coins", 512};
constexpr PartLimit kMaxLights{"lights", 8};
constexpr std::size_t kMaxRoutePoints = 256;
// Far beyond a real map, whose longest side is 128 tiles of 256 pixels, or 32768 pixels.
// Coordinate applies the bound to sizes and rotations as well.
constexpr double kMaxCoordinate = 1e7;  // pixels
constexpr float kCoinRadius = 0.25f;
// A route's first point this close to its enemy is where the enemy stands, which its path already holds.
constexpr float kSamePoint = 0.1f;
constexpr float kWallHeight = 2.5f;
constexpr float kCrateHeight = 1.2f;
constexpr const char* kDefaultLight = "Lights/Day";
constexpr const char* kClasses = "wall, crate, player, enemy, coin, patrol, run or light";

// Formats a number for messages with at most two decimals: 2.50 becomes "2.5" and 3.00 becomes
// "3". The zeros are stripped before the point, so 10.00 stops at "10." and keeps its own zero. A
// tiny negative such as -0.001 prints as "-0.00", shrinks to "-0" and is given as "0".
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string s = text;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// Gives the floor position in metres, x then z, not the pixels Tiled shows.
std::string Where(Vec3 p) {
    return "(" + Number(p.x) + ", " + Number(p.z) + ")";
}

// The fault of one object while it is read; its caller leaves the object out.
struct ObjectFault {
    std::string reason;
};

// ObjectFault does not derive from std::exception, so the handler in Read would not catch it. Call
// this only from code that runs under ForEach or under a try of its own for ObjectFault.
[[noreturn]] void Reject(std::string reason) {
    throw ObjectFault{std::move(reason)};
}

// The field as text, or "" when it is absent or not text.
std::string TextField(const json& o, const char* key) {
    const auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only the JSON boolean true counts: a number 1 or the text "true" compares unequal.
bool Flag(const json& o, const char* key) {
    const auto it = o.find(key);
    return it != o.end() && *it == true;
}

// Tiled marks the other shapes by a key of their own but leaves a rectangle unmarked, so rectangle
// is what remains when no test matches. A tile object has a width and height too, and would pass
// for a rectangle without the "gid" test.
std::string ShapeOf(const json& o) {
    if (o.contains("gid")) return "tile";
    if (Flag(o, "point")) return "point";
    if (Flag(o, "ellipse")) return "ellipse";
    if (o.contains("polygon")) return "polygon";
    if (o.contains("polyline")) return "polyline";
    if (o.contains("text")) return "text";
    return "rectangle";
}

// find_first_of returns 0 only when the first letter is a lower-case vowel: "enemy" gives "an
// enemy", "wall" gives "a wall".
std::string Article(const std::string& word) {
    return (word.find_first_of("aeiou") == 0 ? "an " : "a ") + word;
}

// An absent field reads as 0, while one of the wrong type rejects the object. A rectangle without
// a width therefore gets through here and fails the size check in ReadBlocks.
double Coordinate(const json& o, const char* key) {
    const auto it = o.find(key);
    if (it == o.end()) return 0;
    if (!it->is_number()) Reject(std::string(key) + ": expected a number, found " + DescribeJson(*it));
    const double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > kMaxCoordinate)
        Reject(std::string(key) + ": number out of range");
    return v;
}

// The custom properties of an object or a layer, by name; remembers which were asked for, so that the
// rest can be reported as unknown.
class Properties {
public:
    // Stores pointers to the values inside `owner`, so the JSON must outlive this object. An owner
    // without properties gives an empty set; one malformed entry rejects the owner as a whole.
    explicit Properties(const json& owner) {
        const auto it = owner.find("properties");
        if (it == owner.end()) return;
        if (!it->is_array()) Reject("properties: expected an array, found " + DescribeJson(*it));
        for (const json& p : *it) {
            const auto name = p.is_object() ? p.find("name") : p.end();
            if (!p.is_object() || name == p.end() || !name->is_string() || !p.contains("value")) {
                Reject("properties: every property needs a name and a value");
            }
            entries_.push_back({name->get<std::string>(), &p["value"], false});
        }
    }

    // Walks the whole list instead of stopping at the first match: when a name occurs twice the
    // last value wins, and both entries are marked, so neither is reported as unknown.
    const json* Find(std::string_view name) {
        const json* found = nullptr;
        for (Entry& e : entries_) {
            if (e.name == name) {
                e.used = true;
                found = e.value;
            }
        }
        return found;
    }

    // Here and in the readers below, an empty result means the property is absent. A value of the
    // wrong type rejects, so a caller's value_or default cannot hide a mistake.
    std::optional<std::string> String(std::string_view name) {
        const json* v = Find(name);
        if (!v) return std::nullopt;
        if (!v->is_string()) Reject(Prefix(name) + "expected a string, found " + DescribeJson(*v));
        return v->get<std::string>();
    }

    std::optional<double> Number(std::string_view name, double min, double max) {
        const json* v = Find(name);
        if (!v) return std::nullopt;
        if (!v->is_number()) Reject(Prefix(name) + "expected a number, found " + DescribeJson(*v));
        const double d = v->get<double>();
        // Written as a negated pair of tests so that a value that is not a number, for which both
        // comparisons are false, is refused too.
        if (!(d >= min && d <= max)) {
            // The game:: prefix is needed because the member function Number hides the free
            // function of that name.
            Reject(Prefix(name) + (std::isfinite(d) ? game::Number(d) : std::string("the value")) +
                   " is out of range (" + game::Number(min) + " to " + game::Number(max) + ")");
        }
        return d;
    }

    std::optional<int> Int(std::string_view name, int min, int max) {
        const json* v = Find(name);
        if (!v) return std::nullopt;
        // Goes by how the number is written: 2.0 is a floating-point value in JSON and is refused.
        if (!v->is_number_integer()) Reject(Prefix(name) + "expected an integer, found " + DescribeJson(*v));
        // Compared as a double before it is narrowed, so 5000000000 is seen as too large instead
        // of wrapping into the range. Past the test the value lies between two ints, so the cast
        // is exact.
        const double d = v->get<double>();
        if (d < min || d > max) {
            Reject(Prefix(name) + game::Number(d) + " is out of range (" + std::to_string(min) + " to " +
                   std::to_string(max) + ")");
        }
        return static_cast<int>(d);
    }

    /// An object reference ("object" properties hold the id; 0 means none).
    std::optional<int> Reference(std::string_view name) {
        const json* v = Find(name);
        if (!v) return std::nullopt;
        // The upper bound matches the one AddObject sets for ids and fits an int, so get<int>
        // below cannot overflow.
        if (!v->is_number_integer() || v->get<double>() < 0 || v->get<double>() > 1e9) {
            Reject(Prefix(name) + "expected an object reference, found " + DescribeJson(*v));
        }
        const int id = v->get<int>();
        if (id == 0) return std::nullopt;
        return id;
    }

    // Meaningful only once the reader has asked for all the names it knows, since Find sets the
    // marks.
    std::vector<std::string> Unused() const {
        std::vector<std::string> out;
        for (const Entry& e : entries_) {
            if (!e.used) out.push_back(e.name);
        }
        return out;
    }

private:
    static std::string Prefix(std::string_view name) { return "property " + QuotedText(name) + ": "; }

    struct Entry {
        std::string name;
        const json* value;
        bool used;
    };
    std::vector<Entry> entries_;
};

// Which floor cells the player's centre can reach from its start, on a grid of kGridCell cells, each
// blocked when its centre lies within a body radius of a block or of the floor's edge.
class ReachGrid {
public:
    // The grid sizes are rounded up so that a partial cell at the far edge still exists. The body
    // marks blocked cells in three stages: rectangles into the difference table, running sums that
    // turn the table into counts, then discs at the block corners. Cells stay kFree otherwise, and
    // none is kReached until Flood runs.
    ReachGrid(float width, float depth, const std::vector<LevelBlock>& blocks)
        : cols_(std::max(1, static_cast<int>(std::ceil(width / kCell)))),
          rows_(std::max(1, static_cast<int>(std::ceil(depth / kCell)))),
          cells_(static_cast<std::size_t>(cols_) * rows_, kFree) {
        const float r = LevelMapReader::kBodyRadius;
        // Every rectangle of blocked centres goes into a difference table, so a wall costs the same
        // whatever its size; only the rounded corners of the inflated boxes are visited cell by cell.
        std::vector<int> diff(static_cast<std::size_t>(cols_ + 1) * (rows_ + 1), 0);
        // Counts one more rectangle over the cells whose centres lie strictly inside it, by
        // touching four entries of the table. The table has a spare column and row, so the entries
        // at i1 + 1 and j1 + 1 exist even for the last cell.
        auto addRect = [&](float x0, float z0, float x1, float z1) {
            const int i0 = std::max(0, FirstInside(x0)), i1 = std::min(cols_ - 1, LastInside(x1));
            const int j0 = std::max(0, FirstInside(z0)), j1 = std::min(rows_ - 1, LastInside(z1));
            // The clamped range is empty when the rectangle lies off the grid or is so thin that
            // it falls between two rows or columns of centres.
            if (i0 > i1 || j0 > j1) return;
            const int w = cols_ + 1;
            // Along one row, covering cells 2 to 4 means +1 at 2 and -1 at 5: the running sum is
            // then 0, 0, 1, 1, 1, 0. The lower pair of entries ends the rectangle in the same way
            // after row j1.
            diff[j0 * w + i0] += 1;
            diff[j0 * w + i1 + 1] -= 1;
            diff[(j1 + 1) * w + i0] -= 1;
            diff[(j1 + 1) * w + i1 + 1] += 1;
        };
        // The floor's edge: the strips within a radius of it.
        addRect(-1, -1, r, depth + 1);
        // The outer sides of the strips lie a metre beyond the floor, so the inner side alone
        // decides which cells are blocked.
        addRect(width - r, -1, width + 1, depth + 1);
        addRect(-1, -1, width + 1, r);
        addRect(-1, depth - r, width + 1, depth + 1);
        for (const LevelBlock& b : blocks) {
            const float x0 = b.center.x - b.size.x / 2, x1 = b.center.x + b.size.x / 2;
            const float z0 = b.center.z - b.size.z / 2, z1 = b.center.z + b.size.z / 2;
            // Two rectangles make a cross: the box widened in x, then in z. With a radius of 0.5,
            // a box of 2 x 1 m blocks 3 x 1 and 2 x 2 m. What the cross leaves out are the four
            // corner squares, whose rounded part MarkDisc fills in below.
            addRect(x0 - r, z0, x1 + r, z1);
            addRect(x0, z0 - r, x1, z1 + r);
        }
        const int w = cols_ + 1;
        // Sums in place: the left and upper neighbours already hold finished totals, and both
        // include the diagonal one, which is taken off once. Afterwards an entry holds the number
        // of rectangles that cover its cell.
        for (int j = 0; j <= rows_; ++j) {
            for (int i = 0; i <= cols_; ++i) {
                if (i > 0) diff[j * w + i] += diff[j * w + i - 1];
                if (j > 0) diff[j * w + i] += diff[(j - 1) * w + i];
                if (i > 0 && j > 0) diff[j * w + i] -= diff[(j - 1) * w + i - 1];
            }
        }
        for (int j = 0; j < rows_; ++j) {
            for (int i = 0; i < cols_; ++i) {
                // Overlapping walls and edge strips give counts above 1, so the test is for more
                // than 0.
                if (diff[j * w + i] > 0) cells_[Index(i, j)] = kBlocked;
            }
        }
        for (const LevelBlock& b : blocks) {
            // The signs pick the four corners of the box from its centre and half sizes.
            for (float sx : {-0.5f, 0.5f}) {
                for (float sz : {-0.5f, 0.5f}) {
                    MarkDisc(b.center.x + sx * b.size.x, b.center.z + sz * b.size.z, r);
                }
            }
        }
    }

    // Spreads breadth-first from the start through free cells, turning them into kReached. The
    // start's own cell is marked without a test: CheckStanding measured from the exact point,
    // while the grid judges a cell by its centre, which may lie too close to a block although the
    // point does not.
    void Flood(Vec3 from) {
        // A start on the far edge of the floor can divide to an index one past the last cell,
        // which the clamp brings back.
        const int si = std::clamp(static_cast<int>(from.x / kCell), 0, cols_ - 1);
        const int sj = std::clamp(static_cast<int>(from.z / kCell), 0, rows_ - 1);
        std::deque<std::pair<int, int>> open{{si, sj}};
        cells_[Index(si, sj)] = kReached;
        while (!open.empty()) {
            const auto [i, j] = open.front();
            open.pop_front();
            // There are no diagonal steps, so the flood cannot slip between two blocked cells that
            // touch at a corner.
            constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& step : kSteps) {
                const int ni = i + step[0], nj = j + step[1];
                if (ni < 0 || nj < 0 || ni >= cols_ || nj >= rows_ || cells_[Index(ni, nj)] != kFree)
                    continue;
                // Marked when queued, not when taken out, so a cell enters the queue only once.
                cells_[Index(ni, nj)] = kReached;
                open.emplace_back(ni, nj);
            }
        }
    }

    /// Whether some reached cell's centre lies within `within` of p.
    bool Reaches(Vec3 p, float within) const {
        // Looks around p instead of at p's own cell, because route points and coins may lie closer
        // to a block than a body can stand. What counts is that the player's centre gets near
        // enough.
        bool found = false;
        Visit(p.x, p.z, within, [&](int i, int j) { found = found || cells_[Index(i, j)] == kReached; });
        return found;
    }

private:
    static constexpr float kCell = LevelMapReader::kGridCell;
    enum : std::uint8_t { kFree, kBlocked, kReached };

    // Cell i's centre is (i + 0.5) * kCell; a centre exactly a radius away is not blocked.
    static int FirstInside(float a) { return static_cast<int>(std::floor(a / kCell - 0.5f)) + 1; }
    // In cells, a border at 3.5 is the centre of cell 3: ceil(3.0) - 1 gives 2, which leaves that
    // cell out, while 3.6 gives ceil(3.1) - 1 = 3. FirstInside mirrors this at the lower side.
    static int LastInside(float b) { return static_cast<int>(std::ceil(b / kCell - 0.5f)) - 1; }

    // Row by row, x running fastest; i and j must already be inside the grid.
    std::size_t Index(int i, int j) const { return static_cast<std::size_t>(j) * cols_ + i; }

    // Calls f(i, j) for the cells whose centre is strictly nearer than `radius` to (x, z). The
    // index range is one cell wider on both sides than the bounds give, so rounding there loses no
    // cell; the squared distance makes the decision.
    template <typename F>
    void Visit(float x, float z, float radius, F&& f) const {
        const int i0 = std::max(0, FirstInside(x - radius) - 1),
                  i1 = std::min(cols_ - 1, LastInside(x + radius) + 1);
        const int j0 = std::max(0, FirstInside(z - radius) - 1),
                  j1 = std::min(rows_ - 1, LastInside(z + radius) + 1);
        for (int j = j0; j <= j1; ++j) {
            for (int i = i0; i <= i1; ++i) {
                const float dx = (i + 0.5f) * kCell - x, dz = (j + 0.5f) * kCell - z;
                if (dx * dx + dz * dz < radius * radius) f(i, j);
            }
        }
    }

    // Belongs before Flood, as it would overwrite reached cells with kBlocked.
    void MarkDisc(float x, float z, float radius) {
        Visit(x, z, radius, [&](int i, int j) { cells_[Index(i, j)] = kBlocked; });
    }

    int cols_, rows_;
    std::vector<std::uint8_t> cells_;
};

// One object of the map as found, before it is read.
struct RawObject {
    // Points into the document held by Run, so it is good only while Run is executing.
    const json* data = nullptr;
    int id = 0;
    // Taken from Tiled's "type" or "class" field, and empty when neither is set.
    std::string cls;
    std::string name;
    int runGroup = 0;   // the id of the run group layer that holds it, 0 when none
    bool done = false;  // some step has read or reported it
};

// An object layer whose points, in layer order, make up one run route. The layer's own properties
// name the enemy and the order, as a run polyline's properties do.
struct RunGroup {
    const json* layer = nullptr;
    int id = 0;
    std::string name;
    // Positions rather than pointers, because objects_ may move its elements while Collect is
    // still adding to it.
    std::vector<std::size_t> points;  // positions in `objects_`
};

// A route read from a polyline or a run group, before it is tied to its enemy.
struct PendingRoute {
    int id = 0;
    bool layer = false;
    bool run = false;
    int enemy = 0;
    // Sort key among the routes of a boss, lowest first; 0 when the property is absent.
    int order = 0;
    LevelRoute route;
};

// One map being read. Each step reads one class of objects, leaving out the faulty ones.
class Reading {
public:
    /// Every fault found goes to `faults`, whether the level plays or not.
    Reading(const EnemyKinds& kinds, std::string_view source, std::vector<LevelFault>& faults)
        : kinds_(kinds), file_(source), faults_(faults) {
        // The stem drops folder and extension: "data/levels/a.json" gives "a".
        map_.name = std::filesystem::path(file_).stem().string();
    }

    // The order of the steps matters. Blocks come before whatever must stand clear of them, the
    // start and the blocks before the grid, the enemies before the routes that refer to them, and
    // ReportUnread after the readers, since it reports what they left untouched.
    std::optional<LevelMap> Run(std::string_view text) {
        const engine::Result<json> doc = DataFile::Parse(text);
        if (!doc) return Refuse(doc.Error());
        try {
            // FieldReader's faults arrive as DataFault and concern the map as a whole, so the
            // first one refuses it. Nothing else has been read by then.
            ReadHeader(*doc);
        } catch (const DataFault& f) {
            return Refuse((f.pointer.empty() ? "" : f.pointer + ": ") + f.reason);
        }
        // at() finds the key because ReadHeader has already insisted on an array there.
        Collect(doc->at("layers"), 0);
        // Stops before the steps run: judged on a cut-off list, a route could be blamed for an
        // enemy that was merely never collected.
        if (tooMany_) return Refuse("the map holds more than " + std::to_string(kMaxObjects) + " objects");
        ReadBlocks();
        ReadPlayerStart();
        ReadEnemies();
        // Stays empty without a valid start. The remaining steps still run then, skipping their
        // reachability tests, so that their faults get into the report before the map is refused
        // below.
        std::optional<ReachGrid> grid;
        if (hasStart_) {
            grid.emplace(map_.width, map_.depth, map_.blocks);
            grid->Flood(map_.playerStart);
            // Points at the local grid above, so it holds until Run returns.
            grid_ = &*grid;
            DropUnreachableEnemies();
        }
        ReadRoutes();
        ReadCoins();
        ReadLights();
        ReportUnread();
        // Checked after the steps, on what was kept: objects left out do not count, and exactly
        // the limit is still accepted.
        for (const auto& [limit, count] :
             {std::pair{kMaxEnemies, map_.enemies.size()}, std::pair{kMaxBlocks, map_.blocks.size()},
              std::pair{kMaxCoins, map_.coins.size()}, std::pair{kMaxLights, map_.lights.size()}}) {
            if (count > limit.most)
                return Refuse("the map holds " + std::to_string(count) + " " + limit.what +
                              ", more than the " + std::to_string(limit.most) + " a level's frame affords");
        }
        // These two refusals wait until the end so that the report also lists the faults that led
        // to them, such as the enemies dropped one by one.
        if (!hasStart_) return Refuse("no player start");
        if (map_.enemies.empty()) return Refuse("no enemy left to play against");
        return Finish();
    }

private:
    // An id of 0 stands for the map as a whole; `layer` says that the id is a layer's, since layer
    // ids and object ids are separate numbers.
    void Fault(int id, std::string reason, LevelFaultEffect effect = LevelFaultEffect::Dropped,
               bool layer = false) {
        faults_.push_back(LevelFault{file_, id, layer, std::move(reason), effect});
    }

    // Returns the empty result so that a step of Run can record the refusal and leave in one
    // statement. Faults noted earlier stay in the list.
    std::optional<LevelMap> Refuse(const std::string& reason) {
        Fault(0, "cannot be played: " + reason, LevelFaultEffect::Refused);
        return std::nullopt;
    }

    // Moves the map out, which leaves this object spent: a Reading serves for one Run.
    std::optional<LevelMap> Finish() { return std::move(map_); }

    // Leaves out the reader's Finish call, because a Tiled map has further top-level keys that do
    // not matter here and would count as faults. "orientation" and "infinite" may be absent, and
    // are judged only when present.
    void ReadHeader(const json& doc) {
        if (!doc.is_object())
            FailAt("", "not a Tiled map: expected an object at the top level, found " + DescribeJson(doc));
        FieldReader r(doc, "");
        // A value that is not text also differs from "orthogonal", hence the two ways of
        // describing it in the message.
        if (const json* orientation = r.Find("orientation"); orientation && *orientation != "orthogonal") {
            FailAt(r.At("orientation"),
                   "only orthogonal maps are read, found " +
                       (orientation->is_string() ? QuotedText(orientation->get<std::string>())
                                                 : DescribeJson(*orientation)));
        }
        if (const json* infinite = r.Find("infinite"); infinite && *infinite == true) {
            FailAt(r.At("infinite"),
                   "infinite maps are not read: switch Infinite off in the map's properties");
        }
        const int tileWidth = r.Int("tilewidth");
        r.Between("tilewidth", tileWidth, kMinTileSize, kMaxTileSize);
        const int tileHeight = r.Int("tileheight");
        // One scale, pixelsPerMetre_, converts both axes, which works only while tiles are square.
        if (tileHeight != tileWidth) {
            FailAt(r.At("tileheight"), "tiles must be square, found " + std::to_string(tileWidth) + " x " +
                                           std::to_string(tileHeight) + " pixels");
        }
        const int width = r.Int("width");
        r.Between("width", width, kMinTiles, kMaxTiles);
        const int height = r.Int("height");
        r.Between("height", height, kMinTiles, kMaxTiles);
        // Called for its check alone, so that Run can fetch the layers without testing again.
        r.Array("layers");
        // A tile is one metre. With tiles of 32 pixels, a map of 20 x 30 tiles has a floor of 20 x
        // 30 m, and an object at x = 80 stands at 2.5 m.
        pixelsPerMetre_ = tileWidth;
        map_.width = static_cast<float>(width);
        map_.depth = static_cast<float>(height);
    }

    // Flattens the layer tree depth first, so objects_ keeps the order of the file. The steps
    // inherit it: where two objects compete, the one that stands earlier wins.
    void Collect(const json& layers, int depth) {
        if (depth > kMaxLayerDepth) {
            Fault(0, "layers nested deeper than " + std::to_string(kMaxLayerDepth) + " are skipped",
                  LevelFaultEffect::Ignored);
            return;
        }
        for (const json& layer : layers) {
            if (!layer.is_object()) {
                Fault(0, "a layer that is not an object is skipped", LevelFaultEffect::Ignored);
                continue;
            }
            const std::string type = TextField(layer, "type");
            const int layerId = LayerId(layer);
            if (type == "group") {
                const auto sub = layer.find("layers");
                // The group's own properties are not looked at: an `enemy` property makes a run
                // group only on an object layer.
                if (sub != layer.end() && sub->is_array()) Collect(*sub, depth + 1);
                continue;
            }
            if (type != "objectgroup") continue;  // tile and image layers are only looks
            const auto objects = layer.find("objects");
            if (objects == layer.end() || !objects->is_array()) {
                Fault(layerId, "an object layer without an objects array is skipped",
                      LevelFaultEffect::Ignored, true);
                continue;
            }
            int group = 0;
            if (IsRunGroup(layer, layerId)) {
                // IsRunGroup says yes only for a layer with an id, so a group number other than 0
                // reliably marks the objects that belong to one.
                group = layerId;
                // Must be pushed before the layer's objects are added, because AddObject files
                // their positions under the last group in the list.
                runGroups_.push_back(RunGroup{&layer, layerId, TextField(layer, "name"), {}});
            }
            for (const json& o : *objects)
                AddObject(o, group);
        }
    }

    // Returns 0 for a missing or unusable id. A fault with that id is then reported against the
    // file instead of a layer.
    static int LayerId(const json& layer) {
        const auto id = layer.find("id");
        if (id == layer.end() || !id->is_number_integer()) return 0;
        const double v = id->get<double>();
        return v > 0 && v < 1e9 ? static_cast<int>(v) : 0;
    }

    // An object layer becomes a run group by having an `enemy` property, whatever its value;
    // RouteEnemy judges the value later. The list is searched by hand because building Properties
    // here could throw an ObjectFault that nothing around Collect catches.
    bool IsRunGroup(const json& layer, int layerId) {
        const auto props = layer.find("properties");
        if (props == layer.end() || !props->is_array()) return false;
        for (const json& p : *props) {
            // The default is a json value, so a name that is not text compares unequal instead of
            // failing to convert.
            if (p.is_object() && p.value("name", json("")) == "enemy") {
                if (layerId == 0) {
                    Fault(0, "a run group without a layer id is skipped", LevelFaultEffect::Ignored);
                    return false;
                }
                return true;
            }
        }
        return false;
    }

    void AddObject(const json& o, int runGroup) {
        // Only sets the flag, and Run turns it into a single refusal; a fault for each surplus
        // object would flood the report.
        if (objects_.size() >= kMaxObjects) {
            tooMany_ = true;
            return;
        }
        // An entry that is not an object takes the same path as one without an id.
        const auto id = o.is_object() ? o.find("id") : o.end();
        if (id == o.end() || !id->is_number_integer() || id->get<double>() < 1 || id->get<double>() > 1e9) {
            Fault(0, "an object without a valid id is left out");
            return;
        }
        RawObject raw{&o, id->get<int>(), "", "", runGroup};
        // Routes refer to objects by id, so an id must lead to a single object; the first one in
        // the file keeps it.
        if (ids_.count(raw.id)) {
            Fault(raw.id, "another object has the same id; this one is left out");
            return;
        }
        raw.name = TextField(o, "name");
        // Tiled stores an object's class under either key, depending on its version. One is
        // enough, and both are accepted when they agree.
        const std::string type = TextField(o, "type"), cls = TextField(o, "class");
        if (!type.empty() && !cls.empty() && type != cls) {
            Fault(raw.id, "its type " + QuotedText(type) + " and class " + QuotedText(cls) + " disagree");
            return;
        }
        raw.cls = type.empty() ? cls : type;
        // Taken before the push, so size() is the position the new object is about to get.
        ids_.emplace(raw.id, objects_.size());
        objects_.push_back(std::move(raw));
        if (runGroup != 0) runGroups_.back().points.push_back(objects_.size() - 1);
    }

    // Runs `read` on every object of the class; a fault leaves the object out, and properties nobody
    // asked for are reported.
    template <typename Read>
    void ForEach(std::string_view cls, const char* shape, Read read) {
        for (std::size_t index = 0; index < objects_.size(); ++index) {
            RawObject& raw = objects_[index];
            // Objects in a run group are left to ReadRoutes, even when their class matches.
            if (raw.cls != cls || raw.runGroup != 0 || raw.done) continue;
            // Set before reading, so an object that gets rejected is not reported a second time by
            // ReportUnread.
            raw.done = true;
            try {
                if (raw.data->contains("template")) {
                    Reject("it uses an object template: detach it in Tiled, templates are not read");
                }
                const std::string actual = ShapeOf(*raw.data);
                // A null `shape` accepts any shape, which the lights use because their place on
                // the map means nothing.
                if (shape && actual != shape) {
                    Reject(Article(std::string(cls)) + " must be " + Article(shape) + ", not " +
                           Article(actual));
                }
                Properties props(*raw.data);
                // The callbacks store into the map after their last check, so a rejected object
                // leaves nothing half-added behind.
                read(raw, props);
                // Reached only when the object was accepted: one that is left out gets its single
                // fault and no remarks about properties.
                for (const std::string& name : props.Unused()) {
                    Fault(raw.id, "unknown property " + QuotedText(name) + " is ignored",
                          LevelFaultEffect::Ignored);
                }
            } catch (const ObjectFault& f) {
                Fault(raw.id, f.reason);
            }
        }
    }

    // Map y becomes world z. The division needs the scale from ReadHeader, so this works only
    // after the header was read.
    Vec3 Position(const json& o) const {
        return {static_cast<float>(Coordinate(o, "x") / pixelsPerMetre_), 0,
                static_cast<float>(Coordinate(o, "y") / pixelsPerMetre_)};
    }

    // The border itself counts as floor.
    bool OnFloor(Vec3 p) const { return p.x >= 0 && p.z >= 0 && p.x <= map_.width && p.z <= map_.depth; }

    // The block nearest to p and p's distance from it, or null when there is no block.
    const LevelBlock* NearestBlock(Vec3 p, float& distance) const {
        const LevelBlock* nearest = nullptr;
        for (const LevelBlock& b : map_.blocks) {
            // The gap along x, or 0 when p lies within the box's span. For a box from x = 2 to 4
            // and p.x = 5 the three values are -3, 0 and 1, so the gap is 1. With the same along
            // z, a point inside or on the box gets a distance of exactly 0.
            const float dx =
                std::max({b.center.x - b.size.x / 2 - p.x, 0.0f, p.x - b.center.x - b.size.x / 2});
            const float dz =
                std::max({b.center.z - b.size.z / 2 - p.z, 0.0f, p.z - b.center.z - b.size.z / 2});
            const float d = std::sqrt(dx * dx + dz * dz);
            // The first block is taken whatever `distance` held before, so callers need not
            // prepare it. Without blocks it stays untouched, and callers test the pointer first.
            if (!nearest || d < distance) {
                nearest = &b;
                distance = d;
            }
        }
        return nearest;
    }

    static std::string BlockName(const LevelBlock& b) {
        return (b.kind == LevelBlockKind::Crate ? "crate " : "wall ") + std::to_string(b.id);
    }

    // A body standing at p must be on the floor and clear of every block by its radius.
    void CheckStanding(Vec3 p, const std::string& what) const {
        if (!OnFloor(p)) Reject(what + " stands outside the map at " + Where(p));
        float d = 0;
        if (const LevelBlock* b = NearestBlock(p, d); b && d < LevelMapReader::kBodyRadius) {
            // An exact comparison works here because NearestBlock clamps both gaps to 0 for a
            // point in the box.
            if (d == 0) Reject(what + " stands inside " + BlockName(*b));
            Reject(what + " stands " + Number(d) + " m from " + BlockName(*b) + ": a body needs " +
                   Number(LevelMapReader::kBodyRadius) + " m");
        }
    }

    // Runs once for each class, so map_.blocks holds the walls first and then the crates, however
    // the file mixes them.
    void ReadBlocks() {
        for (const char* cls : {"wall", "crate"}) {
            const bool crate = std::string_view(cls) == "crate";
            ForEach(cls, "rectangle", [&](RawObject& raw, Properties& props) {
                const json& o = *raw.data;
                const double x = Coordinate(o, "x"), y = Coordinate(o, "y");
                const double w = Coordinate(o, "width"), h = Coordinate(o, "height");
                // An absent width or height reads as 0 and ends here.
                if (!(w > 0 && h > 0)) {
                    Reject(std::string(cls) + " has a zero or negative size (" + Number(w / pixelsPerMetre_) +
                           " x " + Number(h / pixelsPerMetre_) + " m)");
                }
                // Tiled turns a rectangle clockwise about its top-left corner; quarter turns keep it a box.
                const double rotation = Coordinate(o, "rotation");
                // Brings the angle into 0 up to 360: -90 gives -90, then 270, and the second fmod
                // leaves it; 450 gives 90, then 450, then 90.
                const double turned = std::fmod(std::fmod(rotation, 360.0) + 360.0, 360.0);
                const double quarter = std::round(turned / 90.0);
                if (std::fabs(turned - quarter * 90.0) > 0.01) {
                    Reject("rotated by " + Number(rotation) + " degrees: " + std::string(cls) +
                           "s turn only in steps of 90");
                }
                // 359.995 degrees passes the tolerance and rounds to quarter 4, which the
                // remainder turns into 0.
                const int q = static_cast<int>(quarter) % 4;
                // Cosine and sine come from the quarter as exact 0, 1 or -1, so a turned box gets
                // no rounding error at its sides.
                const double c = q == 0 ? 1 : (q == 2 ? -1 : 0), s = q == 1 ? 1 : (q == 3 ? -1 : 0);
                double x0 = x, x1 = x, y0 = y, y1 = y;
                // Turns the other three corners and takes the box around all four. A rectangle of
                // 64 x 32 pixels at (100, 100), turned by 90 degrees, has corners at (100, 164),
                // (68, 100) and (68, 164): it spans x 68 to 100 and y 100 to 164, so width and
                // depth swap.
                for (const auto& [dx, dy] : {std::pair{w, 0.0}, std::pair{0.0, h}, std::pair{w, h}}) {
                    const double px = x + dx * c - dy * s, py = y + dx * s + dy * c;
                    x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py),
                    y1 = std::max(y1, py);
                }
                LevelBlock b;
                b.id = raw.id;
                b.kind = crate ? LevelBlockKind::Crate : LevelBlockKind::Wall;
                // Given in metres, unlike the rectangle's pixels; without the property it depends
                // on the kind of block.
                const float height = static_cast<float>(
                    props.Number("height", 0.1, 20).value_or(crate ? kCrateHeight : kWallHeight));
                const float k = 1.0f / static_cast<float>(pixelsPerMetre_);
                b.size = {static_cast<float>(x1 - x0) * k, height, static_cast<float>(y1 - y0) * k};
                b.center = {static_cast<float>(x0 + x1) / 2 * k, height / 2,
                            static_cast<float>(y0 + y1) / 2 * k};
                // A centimetre of tolerance, so that a block drawn up to the border is not refused
                // over rounding in its coordinates.
                constexpr float kSlack = 0.01f;
                if (x0 * k < -kSlack || y0 * k < -kSlack || x1 * k > map_.width + kSlack ||
                    y1 * k > map_.depth + kSlack) {
                    Reject(std::string(cls) + " extends outside the map");
                }
                map_.blocks.push_back(b);
            });
        }
    }

    void ReadPlayerStart() {
        ForEach("player", "point", [&](RawObject& raw, Properties&) {
            const Vec3 p = Position(*raw.data);
            CheckStanding(p, "the player start");
            // Tested after the standing check, so a badly placed start does not take the position:
            // the first valid one in the file does.
            if (hasStart_) {
                Reject("a second player start: object " + std::to_string(map_.playerStartId) +
                       " is the start");
            }
            hasStart_ = true;
            map_.playerStartId = raw.id;
            map_.playerStart = p;
        });
    }

    void ReadEnemies() {
        ForEach("enemy", "point", [&](RawObject& raw, Properties& props) {
            LevelEnemy e;
            e.id = raw.id;
            e.name = raw.name;
            e.position = Position(*raw.data);
            const std::optional<std::string> kind = props.String("kind");
            if (!kind) Reject("enemy has no kind property (one of: " + kinds_.Names() + ")");
            // RouteEnemy relies on this check: it looks the kind up again and uses the result
            // without testing for null.
            if (!kinds_.Find(*kind))
                Reject("unknown enemy kind " + QuotedText(*kind) + " (known: " + kinds_.Names() + ")");
            e.kind = *kind;
            // Without the property the default of LevelEnemy stands, which is Rewind.
            if (const std::optional<std::string> patrol = props.String("patrol")) {
                const auto type = FindNamed(kPatrolTypeNames, *patrol);
                if (!type) {
                    Reject("property \"patrol\": unknown patrol type " + QuotedText(*patrol) + " (expected " +
                           ListNames(kPatrolTypeNames) + ")");
                }
                e.patrolType = *type;
            }
            if (const std::optional<std::string> ai = props.String("ai")) {
                const auto value = FindNamed(kEnemyAINames, *ai);
                if (!value) {
                    Reject("property \"ai\": unknown AI " + QuotedText(*ai) + " (expected " +
                           ListNames(kEnemyAINames) + ")");
                }
                e.ai = *value;
            }
            const double facing = props.Number("facing", -360, 360).value_or(0);
            // The range check keeps the sum from going below 0, so fmod ends in 0 up to 360: -90
            // becomes 270, and 360 becomes 0.
            e.facing = static_cast<float>(std::fmod(facing + 360.0, 360.0));
            CheckStanding(e.position, "the enemy");
            map_.enemies.push_back(std::move(e));
        });
    }

    // Needs grid_ to be set, and must run before ReadRoutes, so that a route tied to a dropped
    // enemy is dropped as well. The survivors keep their order.
    void DropUnreachableEnemies() {
        std::vector<LevelEnemy> kept;
        for (LevelEnemy& e : map_.enemies) {
            if (grid_->Reaches(e.position, LevelMapReader::kReach)) {
                kept.push_back(std::move(e));
            } else {
                Fault(e.id, "the enemy cannot be reached from the player start");
            }
        }
        map_.enemies = std::move(kept);
    }

    // Null for an enemy that was left out. The pointer holds only while map_.enemies is neither
    // extended nor replaced, which is the case throughout ReadRoutes.
    LevelEnemy* EnemyById(int id) {
        for (LevelEnemy& e : map_.enemies) {
            if (e.id == id) return &e;
        }
        return nullptr;
    }

    // Every point must lie on the floor, outside the blocks and where the player can get.
    void CheckRoutePoints(const LevelRoute& route, const char* what) const {
        // Milder than CheckStanding: a point may lie closer to a block than a body's radius as
        // long as it is not in it. Points are numbered from 1 in messages.
        for (std::size_t i = 0; i < route.points.size(); ++i) {
            const Vec3 p = route.points[i];
            const std::string point =
                std::string(what) + " point " + std::to_string(i + 1) + " at " + Where(p);
            if (!OnFloor(p)) Reject(point + " lies outside the map");
            float d = 0;
            // The distance is also 0 on the block's border, so a point there counts as inside.
            if (const LevelBlock* b = NearestBlock(p, d); b && d == 0)
                Reject(point + " lies inside " + BlockName(*b));
            if (grid_ && !grid_->Reaches(p, LevelMapReader::kReach)) Reject(point + " cannot be reached");
        }
    }

    std::vector<Vec3> Polyline(const json& o) const {
        // The key exists, because ForEach has found the shape to be a polyline.
        const json& line = o.at("polyline");
        if (!line.is_array()) Reject("polyline: expected an array of points, found " + DescribeJson(line));
        if (line.empty()) Reject("the route has no points");
        if (line.size() > kMaxRoutePoints)
            Reject("the route has more than " + std::to_string(kMaxRoutePoints) + " points");
        // Tiled turns a polyline about its first point, clockwise on screen.
        const double turn = Coordinate(o, "rotation") * engine::kDeg2Rad;
        // With y pointing down, this form turns clockwise: for 90 degrees the offset (1, 0)
        // becomes (0, 1), from right to down the map.
        const double c = std::cos(turn), s = std::sin(turn);
        const Vec3 origin = Position(o);
        std::vector<Vec3> points;
        for (const json& p : line) {
            if (!p.is_object()) Reject("polyline: expected points, found " + DescribeJson(p));
            // The points are offsets from the object's position, so they are scaled and turned
            // first and the origin is added afterwards.
            const double dx = Coordinate(p, "x") / pixelsPerMetre_, dy = Coordinate(p, "y") / pixelsPerMetre_;
            points.push_back(
                origin + Vec3{static_cast<float>(dx * c - dy * s), 0, static_cast<float>(dx * s + dy * c)});
        }
        return points;
    }

    // Reads the enemy a route is tied to; the route is left out unless that enemy is in the level.
    LevelEnemy& RouteEnemy(Properties& props, bool run) {
        const char* what = run ? "run route" : "patrol route";
        const std::optional<int> id = props.Reference("enemy");
        if (!id)
            Reject(std::string("the ") + what + " has no enemy property (an object reference to its enemy)");
        // ids_ knows the collected objects of any class, including those that were dropped since,
        // so the messages can tell an unknown id from a wrong class and from an enemy that was
        // left out.
        const auto found = ids_.find(*id);
        if (found == ids_.end()) {
            Reject(std::string("the ") + what + " is tied to object " + std::to_string(*id) +
                   ", which does not exist");
        }
        const RawObject& target = objects_[found->second];
        // An object of class enemy inside a run group is not read as an enemy, so it cannot own a
        // route.
        if (target.cls != "enemy" || target.runGroup != 0) {
            Reject(std::string("the ") + what + " is tied to object " + std::to_string(*id) +
                   ", which is not an enemy");
        }
        LevelEnemy* enemy = EnemyById(*id);
        if (!enemy) {
            Reject(std::string("the ") + what + " is tied to enemy " + std::to_string(*id) +
                   ", which was left out");
        }
        if (run && kinds_.Find(enemy->kind)->revolution != ENEMY_REVOLUTION::BOSS) {
            Reject("the run route is tied to enemy " + std::to_string(*id) + ", which is not a boss");
        }
        return *enemy;
    }

    void ReadRoutes() {
        std::vector<PendingRoute> runs;
        ForEach("patrol", "polyline", [&](RawObject& raw, Properties& props) {
            LevelRoute route{raw.id, raw.name, Polyline(*raw.data)};
            LevelEnemy& enemy = RouteEnemy(props, false);
            // The id doubles as the mark that the enemy has its route. It is set below only after
            // the points were checked, so a rejected route does not stand in the way of a later
            // one.
            if (enemy.patrolRouteId != 0) {
                Reject("enemy " + std::to_string(enemy.id) + " already follows patrol route " +
                       std::to_string(enemy.patrolRouteId));
            }
            CheckRoutePoints(route, "patrol");
            // Removed after the check, so the point numbers in messages match the drawing. A route
            // of a single point at the enemy's feet leaves an empty patrol, for which a FacingOnly
            // enemy gets a substitute below.
            if (Distance(route.points.front(), enemy.position) < kSamePoint)
                route.points.erase(route.points.begin());
            enemy.patrolRouteId = raw.id;
            enemy.patrol = std::move(route.points);
        });
        ForEach("run", "polyline", [&](RawObject& raw, Properties& props) {
            PendingRoute pending{raw.id, false, true, 0, 0, {raw.id, raw.name, Polyline(*raw.data)}};
            pending.order = props.Int("order", -1000, 1000).value_or(0);
            pending.enemy = RouteEnemy(props, true).id;
            CheckRoutePoints(pending.route, "run");
            // Collected first instead of going straight to the enemy, because polylines and run
            // groups must be sorted together.
            runs.push_back(std::move(pending));
        });
        // The polyline routes are already in `runs`, so at equal order they come before the
        // groups.
        for (RunGroup& group : runGroups_) {
            PendingRoute pending{group.id, true, true, 0, 0, {group.id, group.name, {}}};
            for (std::size_t index : group.points) {
                RawObject& raw = objects_[index];
                raw.done = true;
                // Inside a run group a point needs no class. A wrong object costs the group that
                // one point, and the rest of the route goes on.
                if (raw.cls != "" && raw.cls != "run") {
                    Fault(raw.id, "a run group holds only run points, not " + Article(raw.cls));
                } else if (ShapeOf(*raw.data) != "point") {
                    Fault(raw.id, "a run point must be a point, not " + Article(ShapeOf(*raw.data)));
                } else {
                    // Its own try keeps a bad coordinate from dropping the whole group.
                    try {
                        pending.route.points.push_back(Position(*raw.data));
                    } catch (const ObjectFault& f) {
                        Fault(raw.id, f.reason);
                    }
                }
            }
            try {
                // From here on a fault drops the group as a whole and is reported against the
                // layer.
                if (pending.route.points.empty()) Reject("the run group has no points");
                Properties props(*group.layer);
                pending.order = props.Int("order", -1000, 1000).value_or(0);
                pending.enemy = RouteEnemy(props, true).id;
                CheckRoutePoints(pending.route, "run");
                // Repeats the report ForEach makes for objects, since a layer does not pass
                // through there.
                for (const std::string& name : props.Unused()) {
                    Fault(group.id, "unknown property " + QuotedText(name) + " is ignored",
                          LevelFaultEffect::Ignored, true);
                }
                runs.push_back(std::move(pending));
            } catch (const ObjectFault& f) {
                Fault(group.id, f.reason, LevelFaultEffect::Dropped, true);
            }
        }
        // The boss takes its routes by their order property, then as they stand in the file.
        std::stable_sort(runs.begin(), runs.end(),
                         [](const PendingRoute& a, const PendingRoute& b) { return a.order < b.order; });
        // The lookup cannot fail: RouteEnemy found each of these enemies, and the list has not
        // changed since.
        for (PendingRoute& run : runs)
            EnemyById(run.enemy)->runRoutes.push_back(std::move(run.route));
        for (LevelEnemy& e : map_.enemies) {
            // Standing still, it turns to its points in turn: with none drawn it looks along its facing.
            if (e.patrolType == EnemyPatrolType::FacingOnly && e.patrol.empty()) {
                // Yaw is measured from +z, hence sine on x and cosine on z: a facing of 0 puts the
                // point kLookAhead metres along +z, one of 90 the same distance along +x.
                const float yaw = e.facing * engine::kDeg2Rad;
                e.patrol.push_back(e.position +
                                   Vec3{std::sin(yaw), 0, std::cos(yaw)} * LevelMapReader::kLookAhead);
            }
        }
    }

    void ReadCoins() {
        ForEach("coin", "point", [&](RawObject& raw, Properties&) {
            const Vec3 p = Position(*raw.data);
            if (!OnFloor(p)) Reject("the coin lies outside the map at " + Where(p));
            float d = 0;
            // A coin needs only its own radius of clearance, less strict than the player start;
            // whether the player gets close enough is left to the grid.
            if (const LevelBlock* b = NearestBlock(p, d); b && d < kCoinRadius)
                Reject("the coin lies inside " + BlockName(*b));
            if (grid_ && !grid_->Reaches(p, LevelMapReader::kReach))
                Reject("the coin cannot be reached from the player start");
            map_.coins.push_back({raw.id, p});
        });
    }

    void ReadLights() {
        ForEach("light", nullptr, [&](RawObject& raw, Properties& props) {
            LevelLight light;
            light.id = raw.id;
            // Folds a missing property and an empty text into one case for the test below.
            light.light = props.String("light").value_or("");
            if (light.light.empty()) Reject("the lighting setup has no light property (its template's path)");
            light.rate = props.Int("rate", 0, 1000000).value_or(1);
            light.enemyVisionSmooth =
                static_cast<float>(props.Number("enemyVisionSmooth", 0, 1).value_or(0.5));
            map_.lights.push_back(std::move(light));
        });
        // Also applies when the map has lighting setups but each was rejected, which keeps the
        // rule that the list is not empty.
        if (map_.lights.empty()) {
            Fault(0, std::string("no lighting setup: the level is lit by ") + kDefaultLight,
                  LevelFaultEffect::Ignored);
            map_.lights.push_back(LevelLight{0, kDefaultLight, 1, 0.5f});
        }
    }

    // Whatever is left has a class no step reads.
    void ReportUnread() {
        for (RawObject& raw : objects_) {
            // Run group members were dealt with, and reported where needed, in ReadRoutes.
            if (raw.done || raw.runGroup != 0) continue;
            raw.done = true;
            if (raw.cls.empty()) {
                Fault(raw.id,
                      "the object has no class: set its type (Tiled 1.8) or class (Tiled 1.9) to one of " +
                          std::string(kClasses));
            } else {
                Fault(raw.id, "unknown class " + QuotedText(raw.cls) + " (expected " + kClasses + ")");
            }
        }
    }

    const EnemyKinds& kinds_;
    std::string file_;
    LevelMap map_;
    // Belongs to the caller, so the faults survive this object when the map is refused or an
    // exception ends the read.
    std::vector<LevelFault>& faults_;
    // The initial value is replaced by ReadHeader before a coordinate is converted.
    double pixelsPerMetre_ = 32;
    std::vector<RawObject> objects_;
    // From an object's id to its position in objects_.
    std::map<int, std::size_t> ids_;
    std::vector<RunGroup> runGroups_;
    bool tooMany_ = false;
    bool hasStart_ = false;
    // Null as long as no flooded grid exists; the route and coin checks then skip the reachability
    // test.
    const ReachGrid* grid_ = nullptr;
};

// Builds the same fault as Reading::Refuse, for failures that arise outside a Reading: a file that
// could not be read, or an exception.
LevelFault Refusal(std::string_view file, const std::string& reason) {
    return LevelFault{std::string(file), 0, false, "cannot be played: " + reason, LevelFaultEffect::Refused};
}

/// The level with the faults it was read past, or a refusal that reports every fault, one a line.
engine::Result<LevelMap> Outcome(std::optional<LevelMap> map, std::vector<LevelFault> faults) {
    if (!map) {
        std::string report;
        // Dropped and ignored objects are listed too; the refusal itself was recorded last and
        // closes the report.
        for (const LevelFault& f : faults)
            report += f.Message() + "\n";
        return engine::Result<LevelMap>::Fail(std::move(report));
    }
    // The faults were gathered apart from the map and are joined to it only now that it is known
    // to be playable.
    map->faults = std::move(faults);
    return engine::Result<LevelMap>::Of(std::move(*map));
}

std::optional<LevelMap> Read(const EnemyKinds& kinds, std::string_view text, std::string_view source,
                             std::vector<LevelFault>& faults) {
    try {
        // The Reading is a temporary and is gone after this line; the returned map holds its own
        // data, with no pointers into the JSON.
        return Reading(kinds, source, faults).Run(text);
    } catch (const std::exception& e) {
        // Only running out of memory is left to land here.
        faults.push_back(Refusal(source, e.what()));
        return std::nullopt;
    }
}

}  // namespace

std::string LevelFault::Message() const {
    // The `layer` flag has no effect here, as there is no id to print.
    if (objectId == 0) return file + ": " + reason;
    return file + (layer ? ": layer " : ": object ") + std::to_string(objectId) + ": " + reason;
}

// Writes nothing to the log: the faults reach the caller through the result alone.
engine::Result<LevelMap> LevelMapReader::Parse(std::string_view jsonText, std::string_view sourceName) const {
    std::vector<LevelFault> faults;
    std::optional<LevelMap> map = Read(kinds_, jsonText, sourceName, faults);
    return Outcome(std::move(map), std::move(faults));
}

// Adds two things to what Parse does: the file size limit, and a log entry for each fault.
engine::Result<LevelMap> LevelMapReader::Load(const std::filesystem::path& file) const {
    std::vector<LevelFault> faults;
    std::optional<LevelMap> map;
    if (const engine::Result<std::string> text = DataFile::ReadText(file, kMaxFileBytes, "a level map")) {
        map = Read(kinds_, *text, file.string(), faults);
    } else {
        // `text` is still in scope in the else branch, so the reason for the failed read can be
        // passed on.
        faults.push_back(Refusal(file.string(), text.Error()));
    }
    // Logged before Outcome, which takes the list away. A refusal is an error; a dropped or
    // ignored part is a warning, since the level still plays unless a refusal follows.
    for (const LevelFault& f : faults) {
        if (f.effect == LevelFaultEffect::Refused) {
            engine::Log::Error(f.Message());
        } else {
            engine::Log::Warning(f.Message());
        }
    }
    return Outcome(std::move(map), std::move(faults));
}

}  // namespace game
