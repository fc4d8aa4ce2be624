/*
 * Turns lists of shapes into pixels and keeps those lists under their names. IconSet maps a name
 * to an index shared by parallel lists of drawings and names. RasterizeIcon grows a box around
 * each shape, then visits every pixel and blends in list order the shapes whose box holds it.
 * IconShape::Distance drives both the soft edge of a shape and the outline, which is laid beneath
 * the finished colour. Nothing is cached between calls, so each one computes the whole image
 * again.
 */
#include "engine/ui/VectorIcon.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The square shown is a little larger than the icon's own, so the outline never touches the cell's edge.
constexpr float kView = 1.1f;
constexpr float kOutline = 0.07f;  // icon units: about two pixels at 64 px
constexpr Color kOutlineColor{0.08f, 0.07f, 0.12f, 1};
constexpr float kClearColor[3] = {kOutlineColor.r, kOutlineColor.g, kOutlineColor.b};

float Dot2(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// Projects `p` onto the segment and clamps to its ends, which gives a capsule its round caps. A
// segment of zero length is measured from `a` instead of dividing by zero.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = Dot2(ba, ba);
    const float h = len2 > 0 ? std::clamp(Dot2(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * h).Length();
}

// Needs at least one corner; Distance answers for fewer than three itself. `d` holds squared
// distance until the return.
float PolygonDistance(Vec2 p, const std::vector<Vec2>& v) {
    // Nearest edge for the size, crossings of a ray for the side.
    float d = Dot2(p - v[0], p - v[0]);
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const float s = SegmentDistance(p, v[j], v[i]);
        d = std::min(d, s * s);
        // One end must be strictly above `p.y` and the other not, so a corner shared by two edges
        // isn't counted twice, and a level edge never reaches the division.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -std::sqrt(d) : std::sqrt(d);
}

struct Bounds {
    Vec2 min, max;
};

Bounds BoundsOf(const IconShape& s) {
    // Starts inside out: a shape without points keeps an inverted box, so the rasterizer skips it
    // before Distance can read a missing point.
    Bounds b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (Vec2 p : s.points) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    float grow = s.radius + s.thickness;
    // The half diagonal covers the box at any angle; rounding only trims corners inward, so it
    // adds nothing.
    if (s.kind == IconShape::Kind::Box) grow = s.halfSize.Length();
    b.min = b.min - Vec2{grow, grow};
    b.max = b.max + Vec2{grow, grow};
    return b;
}

// Blends straight-alpha colour, dividing by the resulting `alpha`. White at 0.5 over nothing gives
// (1 * 0.5 + 0) / 0.5 = 1: the colour stays white and only the alpha is half.
float Over(float top, float topAlpha, float under, float underAlpha, float alpha) {
    return alpha > 0 ? (top * topAlpha + under * underAlpha * (1 - topAlpha)) / alpha : 0;
}

}  // namespace

IconShape IconShape::Disc(Vec2 centre, float radius, Color color) {
    IconShape s;
    s.kind = Kind::Disc;
    s.points = {centre};
    s.radius = radius;
    s.color = color;
    return s;
}

IconShape IconShape::Ring(Vec2 centre, float radius, float halfThickness, Color color) {
    IconShape s = Disc(centre, radius, color);
    s.kind = Kind::Ring;
    s.thickness = halfThickness;
    return s;
}

IconShape IconShape::Box(Vec2 centre, Vec2 halfSize, Color color, float rounding, float angleDegrees) {
    IconShape s;
    s.kind = Kind::Box;
    s.points = {centre};
    s.halfSize = halfSize;
    s.radius = rounding;
    s.angle = angleDegrees;
    s.color = color;
    return s;
}

IconShape IconShape::Capsule(Vec2 from, Vec2 to, float halfThickness, Color color) {
    IconShape s;
    s.kind = Kind::Capsule;
    s.points = {from, to};
    s.radius = halfThickness;
    s.color = color;
    return s;
}

IconShape IconShape::Polygon(std::vector<Vec2> corners, Color color) {
    IconShape s;
    s.kind = Kind::Polygon;
    s.points = std::move(corners);
    s.color = color;
    return s;
}

IconShape IconShape::Cut() const {
    IconShape s = *this;
    s.cut = true;
    return s;
}

float IconShape::Distance(Vec2 p) const {
    switch (kind) {
        case Kind::Disc:
            return (p - points[0]).Length() - radius;
        case Kind::Ring:
            return std::abs((p - points[0]).Length() - radius) - thickness;
        case Kind::Box: {
            // Turning the point back by the box's angle lets the rest treat the box as upright.
            const float a = -angle * kDeg2Rad;
            const Vec2 d = p - points[0];
            const Vec2 local{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
            // Rounding stops at the smaller half side. With half size (0.5, 0.3) and rounding 0.1,
            // the centre gives q = (-0.4, -0.2) and a distance of -0.2 - 0.1 = -0.3, the way to
            // the nearest side.
            const float r = std::min({radius, halfSize.x, halfSize.y});
            const Vec2 q{std::abs(local.x) - halfSize.x + r, std::abs(local.y) - halfSize.y + r};
            return Vec2{std::max(q.x, 0.0f), std::max(q.y, 0.0f)}.Length() +
                   std::min(std::max(q.x, q.y), 0.0f) - r;
        }
        case Kind::Capsule:
            return SegmentDistance(p, points[0], points[1]) - radius;
        case Kind::Polygon:
            // The huge distance leaves a degenerate polygon without paint or outline.
            return points.size() < 3 ? 1e9f : PolygonDistance(p, points);
    }
    return 1e9f;
}

void IconSet::Add(const std::string& name, IconDrawing drawing) {
    if (auto found = index_.find(name); found != index_.end()) {
        // Replacing keeps the index, so indices already handed out by Find stay valid.
        drawings_[static_cast<size_t>(found->second)] = std::move(drawing);
        return;
    }
    // Must come before the drawing is pushed, because Count() is then the index the new entry will
    // get.
    index_.emplace(name, Count());
    names_.push_back(name);
    drawings_.push_back(std::move(drawing));
}

int IconSet::Find(std::string_view name) const {
    const auto found = index_.find(std::string(name));
    return found == index_.end() ? -1 : found->second;
}

std::vector<uint8_t> RasterizeIcon(const IconDrawing& drawing, int size) {
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    if (size <= 0) return pixels;
    const float pixel = 2 * kView / static_cast<float>(size);
    std::vector<Bounds> bounds;
    bounds.reserve(drawing.size());
    for (const IconShape& s : drawing) {
        Bounds b = BoundsOf(s);
        // Paint ends half a pixel past the edge and the outline half a pixel past kOutline, so
        // skipping pixels beyond this reach changes nothing.
        const float reach = kOutline + 2 * pixel;
        bounds.push_back({b.min - Vec2{reach, reach}, b.max + Vec2{reach, reach}});
    }
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples the pixel's centre; y is flipped because row 0 is the top of the image while
            // icon y points up.
            const Vec2 p{(static_cast<float>(x) + 0.5f) * pixel - kView,
                         kView - (static_cast<float>(y) + 0.5f) * pixel};
            float r = 0, g = 0, b = 0, a = 0;
            float nearest = 1e9f;  // to the union of what is painted, for the outline
            for (size_t i = 0; i < drawing.size(); ++i) {
                const Bounds& box = bounds[i];
                if (p.x < box.min.x || p.y < box.min.y || p.x > box.max.x || p.y > box.max.y) continue;
                const IconShape& s = drawing[i];
                const float d = s.Distance(p);
                // Coverage is 0.5 on the edge, 1 from half a pixel inside and 0 from half a pixel
                // outside.
                const float cover = std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
                if (s.cut) {
                    // Only alpha drops, and `nearest` is left alone: inside a painted shape `line`
                    // is still 1, so the outline's colour fills the hole. Shapes later in the list
                    // paint over it.
                    a *= 1 - cover;
                    continue;
                }
                // Updated before the coverage test, since pixels just outside a shape are the ones
                // that need it for the outline.
                nearest = std::min(nearest, d);
                if (cover <= 0) continue;
                // Lit from above, as the figures are: a shape is a little lighter at its top.
                const float mid = (bounds[i].min.y + bounds[i].max.y) * 0.5f;
                const float half = std::max((bounds[i].max.y - bounds[i].min.y) * 0.5f, 1e-3f);
                const float light = 1 + 0.12f * std::clamp((p.y - mid) / half, -1.0f, 1.0f);
                const float top = cover * s.color.a;
                const float alpha = top + a * (1 - top);
                r = Over(std::min(s.color.r * light, 1.0f), top, r, a, alpha);
                g = Over(std::min(s.color.g * light, 1.0f), top, g, a, alpha);
                b = Over(std::min(s.color.b * light, 1.0f), top, b, a, alpha);
                a = alpha;
            }
            // Also 1 everywhere inside a painted shape, so a translucent shape shows the outline's
            // colour through it and comes out opaque.
            const float line = std::clamp(0.5f - (nearest - kOutline) / pixel, 0.0f, 1.0f);
            const float alpha = a + line * (1 - a);
            const float out[4] = {Over(r, a, kOutlineColor.r, line, alpha),
                                  Over(g, a, kOutlineColor.g, line, alpha),
                                  Over(b, a, kOutlineColor.b, line, alpha), alpha};
            uint8_t* px =
                &pixels[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
            for (int c = 0; c < 4; ++c) {
                // Over returns 0 for a clear pixel, which would be black; the colour channels are
                // replaced and alpha stays 0.
                const float v = alpha > 0 || c == 3 ? out[c] : kClearColor[c];
                px[c] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            }
        }
    }
    return pixels;
}

}  // namespace engine
