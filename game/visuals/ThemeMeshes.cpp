#include "game/visuals/ThemeMeshes.h"

#include <array>
#include <vector>

#include "engine/graphics/MeshBuilder.h"
#include "game/visuals/Shapes.h"

namespace game {
namespace {

using engine::Color;
using engine::Mesh;
using engine::MeshPart;
using engine::PrimitiveType;
using engine::Vec3;

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}
Color Shade(Color c, float by) {
    return {c.r * by, c.g * by, c.b * by, 1};
}

/// Courses up a box's sides: `count` bands alternating `a` and `b`, each under a `line` of `lineShare`
/// of the course, between a `base` strip at the bottom and a `cap` at the top (fractions of the height,
/// 0 for none).
struct Coursing {
    int count;
    Color a, b, line;
    float base;
    Color baseColour;
    float cap;
    Color capColour;
    float lineShare = 0.15f;
};

/// A wall's sides in its style: courses of brick, stone or sheet metal, or a single band (a plaster
/// field, a hedge's foliage, a lower panel under its rail) between a skirting and a top band.
Coursing WallCourses(const StageTheme& t) {
    const Color side = t.wallColour, trim = t.wallTrim;
    switch (t.wall) {
        case WallStyle::Plaster:
            return {1, side, side, side, 0.1f, trim, 0.1f, Mix(side, t.wallTop, 0.5f), 0};
        case WallStyle::Brick:
            return {9, side, Shade(side, 0.86f), trim, 0, trim, 0.06f, t.wallTop};
        case WallStyle::Panelled: {
            const Color panel = Shade(side, 0.8f);
            return {1, panel, panel, trim, 0.07f, Shade(trim, 0.7f), 0.48f, side, 0.07f / 0.45f};
        }
        case WallStyle::Hedge: {
            const Color foliage = Shade(side, 0.85f);
            return {1, foliage, foliage, foliage, 0.12f, trim, 0.45f, side, 0};
        }
        case WallStyle::Stone:
            return {4, side, Mix(side, trim, 0.35f), Shade(trim, 0.8f), 0, trim, 0.08f, t.wallTop};
        case WallStyle::Metal:
            return {12, side, Shade(side, 0.78f), Shade(side, 0.9f), 0.05f, trim, 0.08f, trim};
    }
    return {1, side, side, side, 0, trim, 0, side, 0};
}

struct ThemeBuilder : engine::MeshBuilder {
    /// A quad of the unit box: corner `o`, edges `u` and `v`, wound clockwise from outside.
    void Face(Vec3 o, Vec3 u, Vec3 v, Vec3 normal, Color colour) {
        const uint32_t first = Add(o, normal, colour);
        Add(o + u, normal, colour);
        Add(o + u + v, normal, colour);
        Add(o + v, normal, colour);
        Quad(first, first + 1, first + 2, first + 3);
    }
    /// The four sides of the unit box, in horizontal strips from the bottom: `cuts` are the heights
    /// (0..1) where the colour changes, `strips` the colours between them.
    void Sides(const std::vector<float>& cuts, const std::vector<Color>& strips) {
        const std::array<std::pair<Vec3, Vec3>, 4> sides{{{{0, 0, 1}, {-1, 0, 0}},
                                                          {{0, 0, -1}, {1, 0, 0}},
                                                          {{1, 0, 0}, {0, 0, 1}},
                                                          {{-1, 0, 0}, {0, 0, -1}}}};
        for (const auto& [normal, along] : sides)
            for (size_t i = 0; i + 1 < cuts.size(); ++i) {
                const Vec3 corner = normal * 0.5f - along * 0.5f + Vec3{0, cuts[i] - 0.5f, 0};
                Face(corner, Vec3{0, cuts[i + 1] - cuts[i], 0}, along, normal, strips[i]);
            }
    }
    /// The top of the unit box.
    void Top(Color colour) { Face({-0.5f, 0.5f, 0.5f}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}, colour); }
    void Courses(const Coursing& c) {
        const auto [count, a, b, line, base, baseColour, cap, capColour, lineShare] = c;
        std::vector<float> cuts{0};
        std::vector<Color> strips;
        if (base > 0) cuts.push_back(base), strips.push_back(baseColour);
        const float from = base, to = 1 - cap, course = (to - from) / static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            const float bottom = from + course * static_cast<float>(i);
            cuts.push_back(bottom + course * (1 - lineShare));
            strips.push_back(i % 2 == 0 ? a : b);
            cuts.push_back(bottom + course);
            strips.push_back(line);
        }
        if (cap > 0) cuts.push_back(1), strips.push_back(capColour);
        Sides(cuts, strips);
    }
};

std::shared_ptr<const Mesh> Combined(const std::vector<MeshPart>& parts) {
    return Mesh::Combine(parts);
}

struct PropPieces {
    std::shared_ptr<Mesh> box = Mesh::CreatePrimitive(PrimitiveType::Box);
    std::shared_ptr<Mesh> drum = Mesh::CreatePrimitive(PrimitiveType::Cylinder, 10);
    std::shared_ptr<Mesh> bush = Mesh::CreatePrimitive(PrimitiveType::Sphere, 8);
    std::shared_ptr<Mesh> bag = Mesh::CreatePrimitive(PrimitiveType::Capsule, 6);
};

MeshPart Part(const Mesh* mesh, Vec3 position, Vec3 scale, Color colour, Vec3 euler = {}) {
    return {mesh, Shapes::Place(position, scale, euler), colour};
}

// Four drums on a pallet, rims and lids in the accent.
std::shared_ptr<const Mesh> Drums(const StageTheme& t) {
    const PropPieces p;
    std::vector<MeshPart> parts{Part(p.box.get(), {0, -0.45f, 0}, {1, 0.1f, 1}, Shade(t.propAccent, 0.8f))};
    for (float x : {-0.25f, 0.25f})
        for (float z : {-0.25f, 0.25f}) {
            parts.push_back(Part(p.drum.get(), {x, 0.05f, z}, {0.47f, 0.9f, 0.47f}, t.propColour));
            for (float y : {-0.2f, 0.3f})
                parts.push_back(Part(p.drum.get(), {x, y, z}, {0.49f, 0.05f, 0.49f}, t.propAccent));
            parts.push_back(Part(p.drum.get(), {x, 0.5f, z}, {0.4f, 0.02f, 0.4f}, t.propAccent));
        }
    return Combined(parts);
}

// A trough with three round shrubs standing out of it.
std::shared_ptr<const Mesh> Planters(const StageTheme& t) {
    const PropPieces p;
    return Combined(
        {Part(p.box.get(), {0, -0.2f, 0}, {1, 0.6f, 1}, t.propColour),
         Part(p.box.get(), {0, 0.1f, 0}, {1.04f, 0.06f, 1.04f}, Shade(t.propColour, 0.8f)),
         Part(p.bush.get(), {-0.22f, 0.22f, -0.18f}, {0.62f, 0.62f, 0.62f}, t.propAccent),
         Part(p.bush.get(), {0.24f, 0.2f, 0.1f}, {0.58f, 0.56f, 0.58f}, Shade(t.propAccent, 0.85f)),
         Part(p.bush.get(), {-0.05f, 0.28f, 0.26f}, {0.5f, 0.44f, 0.5f}, Shade(t.propAccent, 1.1f))});
}

// A market stall: a counter under a striped awning on four posts.
std::shared_ptr<const Mesh> Stalls(const StageTheme& t) {
    const PropPieces p;
    std::vector<MeshPart> parts{
        Part(p.box.get(), {0, -0.2f, 0}, {1, 0.6f, 1}, t.propColour),
        Part(p.box.get(), {0, 0.12f, 0}, {1.02f, 0.04f, 1.02f}, Shade(t.propColour, 0.75f))};
    for (float x : {-0.46f, 0.46f})
        for (float z : {-0.46f, 0.46f})
            parts.push_back(Part(p.box.get(), {x, 0.3f, z}, {0.06f, 0.4f, 0.06f}, Shade(t.propColour, 0.6f)));
    for (int i = 0; i < 5; ++i)
        parts.push_back(Part(p.box.get(), {-0.4f + 0.2f * static_cast<float>(i), 0.48f, 0},
                             {0.2f, 0.06f, 1.06f},
                             i % 2 == 0 ? t.propAccent : Color{0.95f, 0.93f, 0.88f, 1}));
    return Combined(parts);
}

// Bags stacked two by two in three layers, in two tones.
std::shared_ptr<const Mesh> Sandbags(const StageTheme& t) {
    const PropPieces p;
    std::vector<MeshPart> parts;
    for (int layer = 0; layer < 3; ++layer)
        for (int k = 0; k < 2; ++k)
            parts.push_back(
                Part(p.bag.get(), {0, -0.32f + 0.32f * static_cast<float>(layer), k == 0 ? -0.24f : 0.24f},
                     {0.36f, 0.5f, 0.52f}, (layer + k) % 2 == 0 ? t.propColour : t.propAccent, {0, 0, 90}));
    return Combined(parts);
}

std::shared_ptr<const Mesh> Crates(const StageTheme& t) {
    ThemeBuilder b;
    const Color band = t.propAccent, wood = t.propColour;
    b.Sides({0, 0.12f, 0.24f, 0.76f, 0.88f, 1}, {wood, band, wood, band, wood});
    const float cuts[] = {-0.5f, -0.33f, -0.23f, 0.23f, 0.33f, 0.5f};
    for (int i = 0; i < 5; ++i)
        b.Face({cuts[i], 0.5f, 0.5f}, {cuts[i + 1] - cuts[i], 0, 0}, {0, 0, -1}, {0, 1, 0},
               i % 2 == 1 ? band : wood);
    return b.Finish();
}

// A server rack: dark sides ruled with rows of lights, a grille on top.
std::shared_ptr<const Mesh> Racks(const StageTheme& t) {
    ThemeBuilder b;
    b.Courses({7, t.propColour, t.propColour, t.propAccent, 0.06f, Shade(t.propColour, 0.6f), 0.04f,
               Shade(t.propColour, 0.7f)});
    b.Top(Shade(t.propColour, 1.25f));
    return b.Finish();
}

// A cabinet of drawers: the body, the drawer fronts' dark gaps, a lighter top.
std::shared_ptr<const Mesh> Cabinets(const StageTheme& t) {
    ThemeBuilder b;
    b.Courses({3, t.propColour, Shade(t.propColour, 0.93f), Shade(t.propColour, 0.55f), 0.08f,
               Shade(t.propColour, 0.5f), 0.06f, t.propAccent});
    b.Top(t.propAccent);
    return b.Finish();
}

// A bale of hay or cotton: straw body, two straps round it and across the top.
std::shared_ptr<const Mesh> Bales(const StageTheme& t) {
    ThemeBuilder b;
    const Color straw = t.propColour, strap = t.propAccent;
    b.Sides({0, 1}, {straw});
    const float cuts[] = {-0.5f, -0.3f, -0.24f, 0.24f, 0.3f, 0.5f};
    for (int i = 0; i < 5; ++i)
        b.Face({cuts[i], 0.5f, 0.5f}, {cuts[i + 1] - cuts[i], 0, 0}, {0, 0, -1}, {0, 1, 0},
               i % 2 == 1 ? strap : Mix(straw, {1, 1, 1, 1}, 0.12f));
    return b.Finish();
}

}  // namespace

std::shared_ptr<const Mesh> ThemeMeshes::Wall(const StageTheme& t) {
    ThemeBuilder b;
    b.Sides({0, 1}, {Color::White()});  // its bands are painted over it (WallPattern)
    b.Top(t.wallTop);
    return b.Finish();
}

engine::SurfacePattern ThemeMeshes::WallPattern(const StageTheme& theme, float height) {
    const Coursing c = WallCourses(theme);
    const float from = c.base * height, to = (1 - c.cap) * height;
    const float course = (to - from) / static_cast<float>(c.count);
    engine::SurfacePattern p{
        engine::SurfacePattern::Layout::Courses, course, course * c.lineShare / 2, 1, c.a, c.b, c.line};
    p.from = from, p.to = to, p.under = c.baseColour, p.over = c.capColour;
    return p;
}

std::shared_ptr<const Mesh> ThemeMeshes::Prop(const StageTheme& theme, PropKind kind) {
    switch (kind) {
        case PropKind::Crates:
            return Crates(theme);
        case PropKind::Drums:
            return Drums(theme);
        case PropKind::Planters:
            return Planters(theme);
        case PropKind::Stalls:
            return Stalls(theme);
        case PropKind::Racks:
            return Racks(theme);
        case PropKind::Sandbags:
            return Sandbags(theme);
        case PropKind::Cabinets:
            return Cabinets(theme);
        case PropKind::Bales:
            return Bales(theme);
    }
    return Crates(theme);
}

}  // namespace game
